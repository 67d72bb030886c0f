#include "sim/SimHotKeys.h"

#include <algorithm>

namespace tuckbay::sim {

namespace {
    constexpr quint32 optionCommand = cmdKeyModifier | optionKeyModifier;
}

SimHotKeys::SimHotKeys(bool hotkeyTaken)
    : m_hotkeyTaken(hotkeyTaken)
{
}

std::optional<EventHandlerRef> SimHotKeys::installHotKeyPressedHandler(std::function<void()> handler)
{
    const EventHandlerRef ref { m_nextRef++ };
    m_handlers[ref] = std::move(handler);
    return ref;
}

std::optional<HotKeyRef> SimHotKeys::registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID)
{
    if (m_hotkeyTaken && keyCode == keyCodeM && modifiers == optionCommand)
        return std::nullopt;
    const HotKeyRef ref { m_nextRef++ };
    m_hotKeys[ref] = { keyCode, modifiers };
    return ref;
}

void SimHotKeys::unregisterEventHotKey(HotKeyRef ref)
{
    m_hotKeys.erase(ref);
}

QStringList SimHotKeys::keyCaps(quint32 keyCode, quint32 modifiers) const
{
    QStringList caps;
    // In the order a Mac writes them.
    if (modifiers & optionKeyModifier)
        caps << QStringLiteral("⌥");
    if (modifiers & cmdKeyModifier)
        caps << QStringLiteral("⌘");
    caps << (keyCode == keyCodeM ? QStringLiteral("M") : QStringLiteral("#%1").arg(keyCode));
    return caps;
}

void SimHotKeys::removeEventHandler(EventHandlerRef ref)
{
    m_handlers.erase(ref);
}

bool SimHotKeys::pressOptionCommandM()
{
    const bool registered = std::ranges::any_of(m_hotKeys, [](const auto& entry) {
        return entry.second.keyCode == keyCodeM && entry.second.modifiers == optionCommand;
    });
    if (!registered || m_handlers.empty())
        return false;
    // A handler may unregister, so it runs over a copy.
    const auto handlers = m_handlers;
    for (const auto& [ref, handler] : handlers)
        handler();
    return true;
}

} // namespace tuckbay::sim
