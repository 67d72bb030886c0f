#pragma once

#include "core/platform/HotKeys.h"

#include <map>

namespace tuckbay::sim {

// Hot keys of the simulated desktop. Another application holds Option-Command-M when the scenario says
// so; a press reaches the installed handlers only while this application has it registered.
class SimHotKeys final : public HotKeys {
public:
    explicit SimHotKeys(bool hotkeyTaken);

    std::optional<EventHandlerRef> installHotKeyPressedHandler(std::function<void()> handler) override;
    std::optional<HotKeyRef> registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id) override;
    void unregisterEventHotKey(HotKeyRef ref) override;
    void removeEventHandler(EventHandlerRef ref) override;
    QStringList keyCaps(quint32 keyCode, quint32 modifiers) const override;

    // The user presses Option-Command-M; answers whether it reached a handler.
    bool pressOptionCommandM();

private:
    struct Registration {
        quint32 keyCode;
        quint32 modifiers;
    };

    const bool m_hotkeyTaken;
    quint64 m_nextRef = 1;
    std::map<EventHandlerRef, std::function<void()>> m_handlers;
    std::map<HotKeyRef, Registration> m_hotKeys;
};

} // namespace tuckbay::sim
