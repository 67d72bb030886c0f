#include "app/GlobalHotkeyManager.h"

#include <algorithm>

namespace tuckbay {

GlobalHotkeyManager::GlobalHotkeyManager(HotKeys& hotKeys, QObject* parent)
    : QObject(parent)
    , m_hotKeys(hotKeys)
{
}

GlobalHotkeyManager::~GlobalHotkeyManager()
{
    unregister();
}

void GlobalHotkeyManager::registerDefaultToggleHotkey(std::function<void()> onTrigger)
{
    unregister();
    m_onTrigger = std::move(onTrigger);
    m_eventHandlerRef = m_hotKeys.installHotKeyPressedHandler([this] { hotKeyPressed(); });
    if (!m_eventHandlerRef)
        return;
    m_hotKeyRef = m_hotKeys.registerEventHotKey(
        keyCodeM, cmdKeyModifier | optionKeyModifier, HotKeyID { hotKeySignature, 1 });
}

QStringList GlobalHotkeyManager::toggleKeyCaps() const
{
    return m_hotKeys.keyCaps(keyCodeM, cmdKeyModifier | optionKeyModifier);
}

QString GlobalHotkeyManager::toggleShortcutText() const
{
    const QStringList caps = toggleKeyCaps();
    const bool glyphs
        = std::all_of(caps.begin(), caps.end(), [](const QString& cap) { return cap.size() == 1; });
    return caps.join(glyphs ? QString() : QStringLiteral("+"));
}

void GlobalHotkeyManager::unregister()
{
    if (m_hotKeyRef)
        m_hotKeys.unregisterEventHotKey(*std::exchange(m_hotKeyRef, std::nullopt));
    if (m_eventHandlerRef)
        m_hotKeys.removeEventHandler(*std::exchange(m_eventHandlerRef, std::nullopt));
    m_onTrigger = nullptr;
}

void GlobalHotkeyManager::hotKeyPressed()
{
    // The action is looked up when the task runs: one cleared in the meantime does not run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const std::function<void()> action = m_onTrigger)
                action();
        },
        Qt::QueuedConnection);
}

} // namespace tuckbay
