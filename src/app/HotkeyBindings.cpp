/*
 * Compares the shortcuts the store asks for with those registered at the manager, and registers or
 * releases the difference. The store is the source of truth: assign only writes to it, and its
 * change signals lead to follow, which does the registering. m_bindings remembers what was last
 * asked of the manager for each owner, including combinations the system refused. Before start and
 * after stop the wanted set is empty, so store changes register nothing.
 */
#include "app/HotkeyBindings.h"

#include "core/storage/ShelfStore.h"

namespace tuckbay {

HotkeyBindings::HotkeyBindings(
    ShelfStore& store, GlobalHotkeyManager& manager, Actions actions, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_manager(manager)
    , m_actions(std::move(actions))
{
    connect(&m_store, &ShelfStore::settingsChanged, this, &HotkeyBindings::follow);
    connect(&m_store, &ShelfStore::shelvesChanged, this, &HotkeyBindings::follow);
    connect(&m_store, &ShelfStore::assignmentsChanged, this, &HotkeyBindings::follow);
}

// Success means that the store was asked to keep the change, not that the system took the
// shortcut; isRegistered answers that.
std::optional<QString> HotkeyBindings::assign(
    const Owner& owner, const std::optional<KeyCombination>& combination)
{
    if (owner.kind == Owner::Kind::shelfToggle && !combination)
        return tr("The shelf always has a shortcut: type another to change it.");
    if (combination) {
        if (const std::optional<QString> holder = conflict(*combination, owner))
            return tr("%1 is already used by %2.").arg(m_manager.shortcutText(*combination), *holder);
    }
    switch (owner.kind) {
    case Owner::Kind::shelfToggle:
        // The combination can be dereferenced here because a missing one was refused above for
        // this kind.
        m_store.updateSettings([&](AppSettings& settings) { settings.shelfHotkey = *combination; });
        break;
    case Owner::Kind::shelf:
        m_store.setShelfHotkey(owner.id, combination);
        break;
    case Owner::Kind::item:
        m_store.setItemHotkey(owner.id, combination);
        break;
    }
    return std::nullopt;
}

HotkeyBindings::~HotkeyBindings()
{
    // With no bindings the manager is left alone, since unregister drops everything it holds, not
    // only what was registered from here.
    if (!m_bindings.empty())
        m_manager.unregister();
}

void HotkeyBindings::start()
{
    m_started = true;
    follow();
}

void HotkeyBindings::stop()
{
    m_started = false;
    follow();
}

std::optional<QString> HotkeyBindings::conflict(const KeyCombination& combination, const Owner& owner) const
{
    // Compares with the layout rather than with m_bindings, so conflicts within Tuckbay are found
    // while stopped too. When several owners share the combination, the first in Owner's order is
    // named: the shelf's own, then shelves, then items.
    for (const auto& [holder, wanted] : shortcuts()) {
        if (holder != owner && wanted == combination)
            return name(holder);
    }
    // Tuckbay's own registration of it is no other application's.
    const auto own = m_bindings.find(owner);
    if (own != m_bindings.end() && own->second.combination == combination)
        return std::nullopt;
    return m_manager.holderOf(combination);
}

bool HotkeyBindings::isRegistered(const Owner& owner) const
{
    // The binding of the shelf's own shortcut carries no usable handle, so the manager is asked
    // through its separate call.
    if (owner.kind == Owner::Kind::shelfToggle)
        return m_started && m_manager.isToggleHotkeyRegistered();
    const auto binding = m_bindings.find(owner);
    return binding != m_bindings.end() && m_manager.isRegistered(binding->second.handle);
}

std::map<HotkeyBindings::Owner, KeyCombination> HotkeyBindings::shortcuts() const
{
    std::map<Owner, KeyCombination> wanted { { Owner::shelfToggle(), m_store.settings().shelfHotkey } };
    for (const Shelf& shelf : m_store.shelves()) {
        if (shelf.hotkey)
            wanted.emplace(Owner::shelf(shelf.id), *shelf.hotkey);
    }
    for (const auto& [rawID, assignment] : m_store.assignments()) {
        if (assignment.hotkey)
            wanted.emplace(Owner::item(rawID), *assignment.hotkey);
    }
    return wanted;
}

// Everything let go of goes first, so that two shortcuts can change places.
void HotkeyBindings::follow()
{
    // Being empty while stopped, it makes the loop below drop every binding, so stopping needs no
    // path of its own.
    const std::map<Owner, KeyCombination> wanted
        = m_started ? shortcuts() : std::map<Owner, KeyCombination> {};
    bool changed = false;
    for (auto binding = m_bindings.begin(); binding != m_bindings.end();) {
        const auto still = wanted.find(binding->first);
        if (still != wanted.end() && still->second == binding->second.combination) {
            ++binding;
            continue;
        }
        // The shelf's own shortcut is not released here: registerToggleHotkey replaces the earlier
        // one, and a stop releases it below.
        if (binding->first.kind != Owner::Kind::shelfToggle)
            m_manager.unregisterHotkey(binding->second.handle);
        binding = m_bindings.erase(binding);
        changed = true;
    }
    // Releases the shelf's own shortcut, which the loop skipped. Without a change there is nothing
    // to release, which makes a second stop harmless.
    if (!m_started && changed)
        m_manager.unregister();
    // The map's order puts the shelf's own shortcut first, and swaps rely on it. If it goes from A
    // to B while an item goes from B to A, the loop above has freed B, registering the shelf's own
    // frees A, and only then does the item ask for A.
    for (const auto& [owner, combination] : wanted) {
        // A refused combination has a binding too, so it is not tried again until it changes or
        // the bindings are stopped and started.
        if (!m_bindings.contains(owner)) {
            registerShortcut(owner, combination);
            changed = true;
        }
    }
    // Worked out on each call, even when no binding changed, so the text can pick up a different
    // holder.
    const KeyCombination& shelfHotkey = m_store.settings().shelfHotkey;
    setShelfHotkeyProblem(
        m_started && !m_manager.isToggleHotkeyRegistered() ? problemOf(shelfHotkey) : QString());
    if (changed)
        emit registrationsChanged();
}

void HotkeyBindings::registerShortcut(const Owner& owner, const KeyCombination& combination)
{
    switch (owner.kind) {
    case Owner::Kind::shelfToggle:
        m_manager.registerToggleHotkey(combination, m_actions.openShelf);
        // The 0 is a placeholder: follow and isRegistered both treat this kind apart and never
        // pass it to the manager.
        m_bindings[owner] = { combination, 0 };
        return;
    case Owner::Kind::shelf:
        // The identifier is copied into the action because owner refers to an entry of follow's
        // local map, gone long before a press.
        m_bindings[owner] = { combination, m_manager.registerHotkey(combination, [this, id = owner.id] {
                                 m_actions.openShelfFiltered(id);
                             }) };
        return;
    case Owner::Kind::item:
        m_bindings[owner] = { combination,
            m_manager.registerHotkey(combination, [this, id = owner.id] { m_actions.openItemMenu(id); }) };
        return;
    }
}

QString HotkeyBindings::name(const Owner& owner) const
{
    switch (owner.kind) {
    case Owner::Kind::shelfToggle:
        return tr("Open Tuckbay");
    case Owner::Kind::shelf: {
        const Shelf* shelf = m_store.shelfWithID(owner.id);
        return shelf ? shelf->name : owner.id;
    }
    case Owner::Kind::item:
        // Tries the live item first, then the alias or last known application name in its
        // assignment, so that an offline item still has a name; the raw identifier is the last
        // resort.
        if (const LiveMenuBarItem* item = m_store.liveItem(owner.id))
            return item->displayName(m_store.alias(item->stableID));
        const auto assignment = m_store.assignments().find(owner.id);
        if (assignment == m_store.assignments().end())
            return owner.id;
        return assignment->second.customAlias.value_or(assignment->second.lastKnownAppName);
    }
    return owner.id;
}

QString HotkeyBindings::problemOf(const KeyCombination& combination) const
{
    const QString shortcut = m_manager.shortcutText(combination);
    if (const std::optional<QString> holder = m_manager.holderOf(combination))
        return tr("%1 is used by %2, so it can't open Tuckbay. Choose another shortcut.")
            .arg(shortcut, *holder);
    return tr("%1 can't be used: another application may hold it. Choose another shortcut.").arg(shortcut);
}

void HotkeyBindings::setShelfHotkeyProblem(const QString& problem)
{
    // Follow calls this on every store change, so listeners are told only when the text differs.
    if (m_shelfHotkeyProblem == problem)
        return;
    m_shelfHotkeyProblem = problem;
    emit shelfHotkeyProblemChanged();
}

} // namespace tuckbay
