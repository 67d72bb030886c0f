/*
 * Keeps a table of key combinations and their actions, and registers each with the system through
 * HotKeys. One pressed-handler, installed when the first combination is added, serves them all: it
 * receives an identifier, and the handle in it leads back to the action. The action runs later
 * from the event loop, not inside the handler. An entry stays in the table without a system
 * reference when registration fails, so having a handle does not mean that the shortcut works;
 * isRegistered tells.
 */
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
    // The installed handler captures this object, so it has to be removed before the object goes.
    unregister();
}

GlobalHotkeyManager::Handle GlobalHotkeyManager::registerHotkey(
    const KeyCombination& combination, std::function<void()> action)
{
    const Handle handle = ++m_lastHandle;
    add(handle, combination, std::move(action));
    return handle;
}

void GlobalHotkeyManager::unregisterHotkey(Handle handle)
{
    const auto registration = m_registrations.find(handle);
    if (registration == m_registrations.end())
        return;
    if (registration->second.ref)
        m_hotKeys.unregisterEventHotKey(*registration->second.ref);
    m_registrations.erase(registration);
}

bool GlobalHotkeyManager::isRegistered(Handle handle) const
{
    const auto registration = m_registrations.find(handle);
    return registration != m_registrations.end() && registration->second.ref;
}

bool GlobalHotkeyManager::registerToggleHotkey(
    const KeyCombination& combination, std::function<void()> onTrigger)
{
    unregisterHotkey(toggleHandle);
    add(toggleHandle, combination, std::move(onTrigger));
    // The signal comes after the registration, so a slot already sees its result. It tells of a
    // changed combination, even one the system refused.
    if (std::exchange(m_toggleCombination, combination) != combination)
        emit toggleCombinationChanged();
    return isToggleHotkeyRegistered();
}

bool GlobalHotkeyManager::isToggleHotkeyRegistered() const
{
    return isRegistered(toggleHandle);
}

void GlobalHotkeyManager::unregister()
{
    // The table is emptied first, so a press still queued finds no entry and does nothing.
    for (const auto& [handle, registration] : std::exchange(m_registrations, {})) {
        if (registration.ref)
            m_hotKeys.unregisterEventHotKey(*registration.ref);
    }
    // Clearing the reference lets a later add() install the handler again.
    if (m_eventHandlerRef)
        m_hotKeys.removeEventHandler(*std::exchange(m_eventHandlerRef, std::nullopt));
}

std::optional<QString> GlobalHotkeyManager::holderOf(const KeyCombination& combination) const
{
    return m_hotKeys.holderOf(combination.keyCode, combination.modifiers);
}

QStringList GlobalHotkeyManager::keyCaps(const KeyCombination& combination) const
{
    return m_hotKeys.keyCaps(combination.keyCode, combination.modifiers);
}

QString GlobalHotkeyManager::shortcutText(const KeyCombination& combination) const
{
    const QStringList caps = keyCaps(combination);
    const QStringList modifiers = caps.sliced(0, caps.size() - 1);
    // One-character modifier caps are joined directly, as in "⌘K"; a longer one brings in the plus
    // sign, as in "Ctrl+K".
    const bool glyphs = std::ranges::all_of(modifiers, [](const QString& cap) { return cap.size() == 1; });
    return caps.join(glyphs ? QString() : QStringLiteral("+"));
}

QStringList GlobalHotkeyManager::toggleKeyCaps() const
{
    return keyCaps(m_toggleCombination);
}

QString GlobalHotkeyManager::toggleShortcutText() const
{
    return shortcutText(m_toggleCombination);
}

void GlobalHotkeyManager::add(Handle handle, const KeyCombination& combination, std::function<void()> action)
{
    if (!m_eventHandlerRef)
        m_eventHandlerRef = m_hotKeys.installHotKeyPressedHandler([this](HotKeyID id) { hotKeyPressed(id); });
    const std::optional<HotKeyRef> ref = m_eventHandlerRef
        ? m_hotKeys.registerEventHotKey(
            combination.keyCode, combination.modifiers, { hotKeySignature, handle })
        : std::nullopt;
    m_registrations[handle] = { combination, std::move(action), ref };
}

void GlobalHotkeyManager::hotKeyPressed(HotKeyID id)
{
    if (id.signature != hotKeySignature)
        return;
    // The action is looked up when the task runs: one let go of in the meantime does not run.
    QMetaObject::invokeMethod(
        this,
        [this, handle = id.id] {
            const auto registration = m_registrations.find(handle);
            if (registration == m_registrations.end() || !registration->second.ref)
                return;
            // Runs a copy, since the action may unregister its own handle and so destroy the
            // stored function.
            if (const std::function<void()> action = registration->second.action)
                action();
        },
        Qt::QueuedConnection);
}

} // namespace tuckbay
