#pragma once

#include "core/platform/HotKeys.h"

#include <QByteArray>
#include <QHash>
#include <memory>

class QSocketNotifier;
struct _XDisplay;

namespace tuckbay::xdg {

// System-wide hot keys on an X server: each is grabbed on the root window over a connection of its own, so
// that it works whatever Qt draws with, and its presses are read as that connection's events. The Mac's
// key codes and modifiers are read as Qt names a Mac's keys: Command as Control, Option as Alt, Control as
// the logo key. A combination another client holds is refused, as the Mac refuses it.
class X11HotKeys final : public HotKeys {
public:
    // `display` names the X server ("" for $DISPLAY); without one, nothing can be registered.
    explicit X11HotKeys(const QByteArray& display = {});
    ~X11HotKeys() override;

    std::optional<EventHandlerRef> installHotKeyPressedHandler(
        std::function<void(HotKeyID)> handler) override;
    std::optional<HotKeyRef> registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id) override;
    void unregisterEventHotKey(HotKeyRef ref) override;
    void removeEventHandler(EventHandlerRef ref) override;
    QStringList keyCaps(quint32 keyCode, quint32 modifiers) const override;
    std::optional<QString> holderOf(quint32 keyCode, quint32 modifiers) const override;

private:
    struct Grab {
        int keyCode;
        unsigned modifiers;
        HotKeyID id;
    };

    void readEvents();
    // Grabs or lets go of the combination with and without the locks (Caps Lock, Num Lock), which X counts
    // as modifiers.
    bool grab(const Grab& grab);
    void ungrab(const Grab& grab);

    _XDisplay* m_display = nullptr;
    std::unique_ptr<QSocketNotifier> m_events;
    std::function<void(HotKeyID)> m_handler;
    QHash<quint64, Grab> m_grabs;
    quint64 m_lastRef = 0;
};

} // namespace tuckbay::xdg
