#pragma once

#include "core/platform/HotKeys.h"

#include <QObject>
#include <functional>
#include <optional>

namespace tuckbay {

// The system-wide shortcut Option-Command-M. Each press runs the action in a main-thread task of its
// own, never inside the system's event handler. Main thread only.
class GlobalHotkeyManager final : public QObject {
    Q_OBJECT

public:
    // The four-character code 'TKBY' that tells the system whose hot key this is.
    static constexpr quint32 hotKeySignature = 0x544B4259;

    explicit GlobalHotkeyManager(HotKeys& hotKeys, QObject* parent = nullptr);
    // Unregisters, so that no handler outlives the manager it calls.
    ~GlobalHotkeyManager() override;

    // Replaces any earlier registration. Another application may hold the shortcut: then presses
    // simply never arrive, and nothing is reported.
    void registerDefaultToggleHotkey(std::function<void()> onTrigger);
    void unregister();

    // The shortcut's key caps, and the shortcut as menus write it: a Mac's glyphs run together ("⌥⌘M"),
    // named keys are joined by "+" ("Ctrl+Alt+M").
    QStringList toggleKeyCaps() const;
    QString toggleShortcutText() const;

private:
    void hotKeyPressed();

    HotKeys& m_hotKeys;
    std::optional<HotKeyRef> m_hotKeyRef;
    std::optional<EventHandlerRef> m_eventHandlerRef;
    std::function<void()> m_onTrigger;
};

} // namespace tuckbay
