/*
 * Keeps the hot keys registered here apart from those other applications hold, and lets a press
 * through to the handlers. A combination can be registered when it is in neither list, and a press
 * then looks it up among the registrations alone. Handlers are not tied to a combination: each
 * gets the pressed one's id and tells them apart by it.
 */
#include "sim/SimHotKeys.h"

#include "core/platform/MacKeyCodes.h"

#include <algorithm>

namespace tuckbay::sim {

SimHotKeys::SimHotKeys(const Scenario& scenario)
    : m_held(scenario.heldHotkeys)
{
    // Added last, so if the scenario also lists this combination with a named holder, that entry
    // is found first.
    if (scenario.permissions.hotkeyTaken)
        m_held.push_back({ KeyCombination::shelfToggleDefault(), std::nullopt });
}

std::optional<EventHandlerRef> SimHotKeys::installHotKeyPressedHandler(std::function<void(HotKeyID)> handler)
{
    const EventHandlerRef ref { m_nextRef++ };
    m_handlers[ref] = std::move(handler);
    return ref;
}

std::optional<HotKeyRef> SimHotKeys::registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id)
{
    const KeyCombination combination { keyCode, modifiers };
    const bool ours = std::ranges::any_of(
        m_hotKeys, [&](const auto& entry) { return entry.second.combination == combination; });
    // As on a Mac, one registration of a combination at a time.
    if (ours || heldHotkey(combination))
        return std::nullopt;
    const HotKeyRef ref { m_nextRef++ };
    m_hotKeys[ref] = { combination, id };
    return ref;
}

void SimHotKeys::unregisterEventHotKey(HotKeyRef ref)
{
    m_hotKeys.erase(ref);
}

QStringList SimHotKeys::keyCaps(quint32 keyCode, quint32 modifiers) const
{
    return MacKeyCodes::keyCaps({ keyCode, modifiers });
}

std::optional<QString> SimHotKeys::holderOf(quint32 keyCode, quint32 modifiers) const
{
    const HeldHotkey* held = heldHotkey({ keyCode, modifiers });
    // Nothing is the answer both for a free combination and for one whose holder has no name.
    return held ? held->holder : std::nullopt;
}

void SimHotKeys::removeEventHandler(EventHandlerRef ref)
{
    m_handlers.erase(ref);
}

bool SimHotKeys::press(const KeyCombination& combination)
{
    const auto registration = std::ranges::find_if(
        m_hotKeys, [&](const auto& entry) { return entry.second.combination == combination; });
    // Without an installed handler even a registered combination counts as not reached.
    if (registration == m_hotKeys.end() || m_handlers.empty())
        return false;
    // Copied out because a handler may unregister the hot key, which would leave the iterator
    // dangling.
    const HotKeyID id = registration->second.id;
    // A handler may unregister, so it runs over a copy.
    const auto handlers = m_handlers;
    for (const auto& [ref, handler] : handlers)
        handler(id);
    return true;
}

const HeldHotkey* SimHotKeys::heldHotkey(const KeyCombination& combination) const
{
    const auto held = std::ranges::find(m_held, combination, &HeldHotkey::combination);
    // Points into m_held, which does not change after construction, so it stays valid as long as
    // this object.
    return held == m_held.end() ? nullptr : &*held;
}

} // namespace tuckbay::sim
