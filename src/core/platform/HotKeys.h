#pragma once

#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace tuckbay {

enum class EventHandlerRef : quint64 {};
enum class HotKeyRef : quint64 {};

// Virtual key code of the M key position and the modifier masks hot keys are registered with (the other
// keys' codes are in MacKeyCodes).
inline constexpr quint32 keyCodeM = 46;
inline constexpr quint32 cmdKeyModifier = 0x0100;
inline constexpr quint32 shiftKeyModifier = 0x0200;
inline constexpr quint32 optionKeyModifier = 0x0800;
inline constexpr quint32 controlKeyModifier = 0x1000;

struct HotKeyID {
    quint32 signature = 0; // a four-character code
    quint32 id = 0;

    friend bool operator==(const HotKeyID&, const HotKeyID&) = default;
};

// System-wide hot keys delivered to this application's event target. Main thread only.
class HotKeys {
public:
    virtual ~HotKeys() = default;

    // The handler is called on the main thread for every hot-key-pressed event of the application, with
    // the identifier the pressed hot key was registered with; nothing when it cannot be installed.
    virtual std::optional<EventHandlerRef> installHotKeyPressedHandler(std::function<void(HotKeyID)> handler)
        = 0;
    // Nothing when the shortcut cannot be registered, for instance because another application holds it.
    virtual std::optional<HotKeyRef> registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id) = 0;
    virtual void unregisterEventHotKey(HotKeyRef ref) = 0;
    virtual void removeEventHandler(EventHandlerRef ref) = 0;
    // The combination as this desktop's key caps name it, modifiers first ("⌥", "⌘", "M" on a Mac).
    virtual QStringList keyCaps(quint32 keyCode, quint32 modifiers) const = 0;
    // The name of the application that holds the combination, where the system can tell; none when no
    // other application holds it or when the system does not say.
    virtual std::optional<QString> holderOf(quint32 keyCode, quint32 modifiers) const = 0;
};

} // namespace tuckbay
