#pragma once

#include "core/models/KeyCombination.h"
#include "core/platform/HotKeys.h"

#include <QObject>
#include <functional>
#include <map>
#include <optional>

namespace tuckbay {

// System-wide shortcuts, each with its action: the shelf's own (Option-Command-M until the user chooses
// another) and any others. Each press runs its action in a main-thread task of its own, never inside the
// system's event handler. Main thread only.
class GlobalHotkeyManager final : public QObject {
    Q_OBJECT

public:
    // The four-character code 'TKBY' that tells the system whose hot key this is.
    static constexpr quint32 hotKeySignature = 0x544B4259;

    using Handle = quint32;

    explicit GlobalHotkeyManager(HotKeys& hotKeys, QObject* parent = nullptr);
    // Unregisters, so that no handler outlives the manager it calls.
    ~GlobalHotkeyManager() override;

    // Each registration is kept under its handle whether the system took it or not (another application
    // may hold the combination), so that it can be asked about and let go of alike.
    Handle registerHotkey(const KeyCombination& combination, std::function<void()> action);
    void unregisterHotkey(Handle handle);
    bool isRegistered(Handle handle) const;
    // The shelf's own shortcut, in place of any earlier one; answers whether the system took it.
    bool registerToggleHotkey(const KeyCombination& combination, std::function<void()> onTrigger);
    bool isToggleHotkeyRegistered() const;
    // Lets go of every registration; the shelf's shortcut stays the one the menus name.
    void unregister();

    // Another application that holds the combination, where the system can tell.
    std::optional<QString> holderOf(const KeyCombination& combination) const;

    // Key caps, and a shortcut as menus write it: a Mac's modifier glyphs run into the key ("⌥⌘M",
    // "⌘F12"), named modifiers are joined by "+" ("Ctrl+Alt+M").
    QStringList keyCaps(const KeyCombination& combination) const;
    QString shortcutText(const KeyCombination& combination) const;
    // The shelf's shortcut as last registered, Option-Command-M before.
    const KeyCombination& toggleCombination() const { return m_toggleCombination; }
    QStringList toggleKeyCaps() const;
    QString toggleShortcutText() const;

signals:
    void toggleCombinationChanged();

private:
    struct Registration {
        KeyCombination combination;
        std::function<void()> action;
        std::optional<HotKeyRef> ref;
    };

    static constexpr Handle toggleHandle = 1;

    void add(Handle handle, const KeyCombination& combination, std::function<void()> action);
    void hotKeyPressed(HotKeyID id);

    HotKeys& m_hotKeys;
    std::optional<EventHandlerRef> m_eventHandlerRef;
    std::map<Handle, Registration> m_registrations;
    Handle m_lastHandle = toggleHandle;
    KeyCombination m_toggleCombination = KeyCombination::shelfToggleDefault();
};

} // namespace tuckbay
