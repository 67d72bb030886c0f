#pragma once

#include "core/models/KeyCombination.h"
#include "core/platform/HotKeys.h"
#include "sim/Scenario.h"

#include <map>

namespace tuckbay::sim {

// Hot keys of the simulated desktop. Other applications hold the combinations the scenario gives them
// (Option-Command-M, by an application the system does not name, when `hotkeyTaken` says so); a press
// reaches the installed handlers only while this application has the combination registered.
class SimHotKeys final : public HotKeys {
public:
    explicit SimHotKeys(const Scenario& scenario);

    std::optional<EventHandlerRef> installHotKeyPressedHandler(
        std::function<void(HotKeyID)> handler) override;
    std::optional<HotKeyRef> registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id) override;
    void unregisterEventHotKey(HotKeyRef ref) override;
    void removeEventHandler(EventHandlerRef ref) override;
    QStringList keyCaps(quint32 keyCode, quint32 modifiers) const override;
    std::optional<QString> holderOf(quint32 keyCode, quint32 modifiers) const override;

    // The user presses the combination; answers whether it reached a handler.
    bool press(const KeyCombination& combination);

private:
    struct Registration {
        KeyCombination combination;
        HotKeyID id;
    };

    const HeldHotkey* heldHotkey(const KeyCombination& combination) const;

    std::vector<HeldHotkey> m_held;
    quint64 m_nextRef = 1;
    std::map<EventHandlerRef, std::function<void(HotKeyID)>> m_handlers;
    std::map<HotKeyRef, Registration> m_hotKeys;
};

} // namespace tuckbay::sim
