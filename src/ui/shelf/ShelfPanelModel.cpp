/*
 * Turns the store's shelves and items into the sections a panel shows, and carries out the user's
 * edits on them. Relevant store signals and changes of query, edit mode or shelf filter lead to
 * updateSections(), which builds the list anew and announces it. Lookups by item id search that
 * built list, so an item the query or filter leaves out is not found there. Layout edits run
 * inside edit(), which compares the store's arrangement before and after, records a step and ties
 * the notice's "Undo" to it. undo() and redo() restore such a step without recording another.
 */
#include "ui/shelf/ShelfPanelModel.h"

#include "app/AppCoordinator.h"
#include "core/menubar/HidingStatus.h"
#include "core/models/SearchMatch.h"
#include "core/permissions/PermissionManager.h"
#include "core/storage/ShelfStore.h"

namespace tuckbay::ui {

ShelfPanelModel::ShelfPanelModel(AppCoordinator& coordinator, QObject* parent)
    : QObject(parent)
    , m_coordinator(coordinator)
    , m_store(coordinator.store())
    , m_hidingStatus(coordinator.hidingStatus())
    , m_newShelfAccent(AppCoordinator::defaultNewShelfAccent)
{
    // Only what the panel shows: the badge's own ticks and the store's bookkeeping do not count.
    for (const auto changed :
        { &ShelfStore::shelvesChanged, &ShelfStore::assignmentsChanged, &ShelfStore::liveItemsChanged,
            &ShelfStore::settingsChanged, &ShelfStore::itemsThatCannotStayChanged })
        connect(&m_store, changed, this, &ShelfPanelModel::updateSections);
    // These signals change only answers such as needsAccessibility() or isRefreshing(), which are
    // read live, so the sections need not be rebuilt for them.
    connect(&m_coordinator.permissions(), &PermissionManager::isAccessibilityGrantedChanged, this,
        &ShelfPanelModel::stateChanged);
    // The hiding says why it holds back in its status, which changes whenever that reason does.
    connect(&m_hidingStatus, &HidingStatus::statusSummaryChanged, this, &ShelfPanelModel::stateChanged);
    connect(&m_hidingStatus, &HidingStatus::requiresMoveToApplicationsChanged, this,
        &ShelfPanelModel::stateChanged);
    connect(&m_coordinator, &AppCoordinator::isRefreshingChanged, this, &ShelfPanelModel::stateChanged);
    connect(&m_coordinator, &AppCoordinator::statusToastChanged, this, &ShelfPanelModel::noticeChanged);
    connect(&m_coordinator, &AppCoordinator::toastPosted, this, &ShelfPanelModel::noticePosted);
    // Fills the sections at once, so lookups work before the store has sent its first change.
    updateSections();
}

// ---- What the panel shows

// Without hiding every item stays in the menu bar, whichever shelf it is on: nothing is tucked away.
QString ShelfPanelModel::counters() const
{
    if (m_store.settings().hidingStrategy == MenuBarHidingStrategy::catalogOnly)
        return tr("%n visible", nullptr, int(m_store.liveItems().size()));
    return tr("%1 visible · %2 tucked").arg(m_store.visibleItemCount()).arg(m_store.tuckedItemCount());
}

bool ShelfPanelModel::isRefreshing() const
{
    return m_coordinator.isRefreshing();
}

bool ShelfPanelModel::needsAccessibility() const
{
    return !m_coordinator.permissions().isAccessibilityGranted();
}

bool ShelfPanelModel::needsMoveToApplications() const
{
    // The status flag counts only under the native strategy; with another strategy chosen it is
    // ignored, whatever it says.
    return m_store.settings().hidingStrategy == MenuBarHidingStrategy::nativeMacOS27
        && m_hidingStatus.requiresMoveToApplications();
}

bool ShelfPanelModel::showsEmptyDiscoveryNotice() const
{
    // Without the permission an empty list is no finding, so this notice and the one about
    // accessibility are not both due at once.
    return !needsAccessibility() && m_store.liveItems().isEmpty();
}

bool ShelfPanelModel::showsNoMatchNotice() const
{
    // Works because updateSections() drops shelves without a match while there is a query: no hits
    // anywhere leaves no sections at all.
    return !m_query.isEmpty() && m_sections.isEmpty();
}

const std::optional<QString>& ShelfPanelModel::notice() const
{
    return m_coordinator.statusToast();
}

bool ShelfPanelModel::noticeOffersUndo() const
{
    // The first test keeps two empty optionals from counting as equal. Comparing with the current
    // notice withdraws the offer once a different notice has taken its place.
    return m_undoableNotice && notice() == m_undoableNotice && canUndo();
}

// Each shelf's content is worked out afresh from the store; the panel makes again only what changed.
void ShelfPanelModel::updateSections()
{
    const QList<Shelf>& shelves = m_store.shelves();
    QList<ShelfDestination> destinations;
    for (const Shelf& shelf : shelves)
        destinations.append({ shelf.id, shelf.name });
    QList<ShelfSectionContent> sections;
    for (int index = 0; index < shelves.size(); ++index) {
        // A filtered shelf keeps its place among all shelves: the third of three shown alone still
        // has index 2.
        if (m_shelfFilter && shelves[index].id != *m_shelfFilter)
            continue;
        ShelfSectionContent section = sectionContent(shelves[index], index, destinations);
        // An empty shelf stays while nothing is searched for and disappears during a search.
        if (m_query.isEmpty() || !section.items.isEmpty())
            sections.append(std::move(section));
    }
    // Equal content sends no sectionsChanged, so a store signal that alters nothing shown costs
    // the views no rebuilding. The new list is stored before the signal, and the selection is
    // checked against it afterwards.
    if (sections != m_sections) {
        m_sections = std::move(sections);
        emit sectionsChanged();
        keepSelectionShown();
    }
    // Sent even when the sections are equal: with one shelf filtered, a move between two others
    // still changes the counters.
    emit stateChanged();
}

ShelfSectionContent ShelfPanelModel::sectionContent(
    const Shelf& shelf, int index, const QList<ShelfDestination>& destinations) const
{
    const AppSettings& settings = m_store.settings();
    // Offline items need both edit mode and the setting; otherwise the store is asked to leave
    // them out.
    const bool includeOffline = m_isEditMode && settings.showOfflineItemsInEditMode;
    QList<ShelfEntry> entries;
    for (LiveMenuBarItem& item : m_store.items(shelf.id, m_query, includeOffline)) {
        // Aliases are looked up by the stable id, assignments by the item's id(); the two keys are
        // not interchangeable here.
        const QString displayName = item.displayName(m_store.alias(item.stableID));
        const std::optional<QString> note = menuBarNote(item);
        const auto assignment = m_store.assignments().find(item.id());
        const bool assigned = assignment != m_store.assignments().end();
        const bool alwaysHidden = assigned && assignment->second.alwaysHidden;
        const bool hasRule = assigned && assignment->second.rule.has_value();
        // The item is moved from only here, after the name, note and assignment have been read
        // from it.
        entries.append({ std::move(item), displayName, note, alwaysHidden, hasRule });
    }
    // The count covers all the store's shelves, not just those a search or filter leaves on show.
    return { shelf, index, int(m_store.shelves().size()), std::move(entries), destinations,
        settings.labeledLayout, m_isEditMode };
}

std::optional<QString> ShelfPanelModel::menuBarNote(const LiveMenuBarItem& item) const
{
    if (m_store.itemsThatCannotStay().contains(item.id()))
        return tr("can't stay in the menu bar with native hiding");
    return std::nullopt;
}

const ShelfSectionContent* ShelfPanelModel::sectionOf(const QString& rawID) const
{
    for (const ShelfSectionContent& section : m_sections) {
        if (findEntry(section, rawID))
            return &section;
    }
    return nullptr;
}

const ShelfEntry* ShelfPanelModel::entry(const QString& rawID) const
{
    for (const ShelfSectionContent& section : m_sections) {
        if (const ShelfEntry* found = findEntry(section, rawID))
            return found;
    }
    return nullptr;
}

// The pointer leads into the given section. For one in m_sections it goes stale when
// updateSections() replaces the list, which an edit can bring about, so callers copy what they
// need before editing.
const ShelfEntry* ShelfPanelModel::findEntry(const ShelfSectionContent& section, const QString& rawID)
{
    const auto found = std::find_if(section.items.cbegin(), section.items.cend(),
        [&](const ShelfEntry& entry) { return entry.item.id() == rawID; });
    return found == section.items.cend() ? nullptr : &*found;
}

// ---- What the user is doing

// A new query chooses its best match, so that typing and Return open it.
void ShelfPanelModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    // Reset directly rather than through select(), so that listeners hear one selectionChanged at
    // the end, after the best match has been chosen, and not one for the gap between.
    m_selectedItemID.reset();
    updateSections();
    // A query of blanks alone still filters the sections but chooses no item.
    if (!m_query.trimmed().isEmpty())
        selectBestMatch();
    emit selectionChanged();
}

bool ShelfPanelModel::clearQuery()
{
    if (m_query.isEmpty())
        return false;
    setQuery(QString());
    return true;
}

// Every shelf lists its best match first: the best of those, the earliest shelf's on a tie.
void ShelfPanelModel::selectBestMatch()
{
    const QString needle = m_query.trimmed().toLower();
    std::optional<SearchMatch> bestMatch;
    for (const ShelfSectionContent& section : std::as_const(m_sections)) {
        // A match in a collapsed shelf is out of sight, and keepSelectionShown() would drop it at
        // the next change.
        if (section.items.isEmpty() || section.shelf.isCollapsed)
            continue;
        const ShelfEntry& first = section.items.first();
        const std::optional<SearchMatch> match
            = searchMatch(needle, first.displayName, first.item.appName, first.item.bundleIdentifier);
        // The lesser match is the better one. The strict comparison leaves an equal match in a
        // later shelf unchosen.
        if (match && (!bestMatch || *match < *bestMatch)) {
            bestMatch = match;
            m_selectedItemID = first.item.id();
        }
    }
}

void ShelfPanelModel::select(const std::optional<QString>& rawID)
{
    if (rawID == m_selectedItemID)
        return;
    m_selectedItemID = rawID;
    emit selectionChanged();
}

// A selection whose item is no longer shown (gone, or in a collapsed shelf) is dropped.
void ShelfPanelModel::keepSelectionShown()
{
    const ShelfSectionContent* section = m_selectedItemID ? sectionOf(*m_selectedItemID) : nullptr;
    if (m_selectedItemID && (!section || section->shelf.isCollapsed))
        select(std::nullopt);
}

void ShelfPanelModel::setEditMode(bool editMode)
{
    if (editMode == m_isEditMode)
        return;
    m_isEditMode = editMode;
    // The alias editor belongs to edit mode, so leaving the mode discards an unsaved draft.
    if (!editMode)
        closeAliasEditor();
    updateSections();
}

void ShelfPanelModel::setShelfFilter(const std::optional<QString>& shelfID)
{
    // An empty filter shows every shelf. A selection in a shelf now left out is dropped on the way
    // through updateSections().
    if (shelfID == m_shelfFilter)
        return;
    m_shelfFilter = shelfID;
    updateSections();
}

void ShelfPanelModel::setAddingShelf(bool adding)
{
    m_isAddingShelf = adding;
    // Closing the form forgets the typed name but keeps the chosen accent for the next shelf.
    if (!adding)
        m_newShelfName.clear();
    emit stateChanged();
}

void ShelfPanelModel::setNewShelfName(const QString& name)
{
    if (name == m_newShelfName)
        return;
    m_newShelfName = name;
    emit stateChanged();
}

void ShelfPanelModel::setNewShelfAccent(ShelfAccentColor accent)
{
    m_newShelfAccent = accent;
    emit stateChanged();
}

// ---- Verbs

void ShelfPanelModel::click(const QString& rawID)
{
    if (m_isEditMode)
        editAlias(rawID);
    else
        openItem(rawID, false);
}

// The coordinator is handed the item as the latest discovery found it; an offline item only as listed.
void ShelfPanelModel::openItem(const QString& rawID, bool secondaryClick)
{
    const LiveMenuBarItem* live = m_store.liveItem(rawID);
    const ShelfEntry* shown = entry(rawID);
    if (!live && !shown)
        return;
    // A copy, because handling the click may change the store or the sections while the item is
    // still needed below.
    const LiveMenuBarItem item = live ? *live : shown->item;
    m_coordinator.handleItemClick(item, secondaryClick);
    // Opening an online item ends the search; for an offline one the query stays as typed.
    if (item.isOnline)
        clearQuery();
}

void ShelfPanelModel::moveItem(const QString& rawID, const QString& toShelf)
{
    edit(
        tr("Move"), [&] { m_coordinator.moveItem(rawID, toShelf); }, true);
}

void ShelfPanelModel::placeItem(const QString& rawID, const QString& shelfID, qsizetype index)
{
    const bool toAnotherShelf = shelfOf(rawID) != shelfID;
    edit(
        toAnotherShelf ? tr("Move") : tr("Reorder"), [&] { m_coordinator.placeItem(rawID, shelfID, index); },
        toAnotherShelf);
}

// Places are counted among all the shelf's items, whatever the search shows.
void ShelfPanelModel::dropItem(const QString& rawID, const QString& shelfID, const QString& beforeRawID)
{
    QStringList others = shelfOrder(shelfID);
    // The place is counted without the moved item. In A B C D, dropping A before C leaves B C D,
    // where C is at 1, so the result is B A C D. An id not among the others means the end, here
    // place 3.
    others.removeAll(rawID);
    const qsizetype before = others.indexOf(beforeRawID);
    placeItem(rawID, shelfID, before < 0 ? others.size() : before);
}

void ShelfPanelModel::moveItemWithinShelf(const QString& rawID, int step)
{
    const QString shelfID = shelfOf(rawID);
    const QStringList order = shelfOrder(shelfID);
    const qsizetype index = order.indexOf(rawID);
    if (index < 0 || index + step < 0 || index + step >= order.size())
        return;
    // The same counting fits a step: in A B C, moving B by +1 gives place 2, the end of A C, hence
    // A C B.
    placeItem(rawID, shelfID, index + step);
}

void ShelfPanelModel::moveItemToNeighbourShelf(const QString& rawID, int step)
{
    const QList<Shelf>& shelves = m_store.shelves();
    const QString shelfID = shelfOf(rawID);
    const auto shelf = std::find_if(
        shelves.cbegin(), shelves.cend(), [&](const Shelf& shelf) { return shelf.id == shelfID; });
    const qsizetype target = (shelf - shelves.cbegin()) + step;
    // The test for a missing shelf is needed beside the range: with three shelves and step -1 it
    // would give 3 - 1 = 2, a valid place.
    if (shelf == shelves.cend() || target < 0 || target >= shelves.size())
        return;
    moveItem(rawID, shelves[target].id);
}

void ShelfPanelModel::forgetOfflineItem(const QString& rawID)
{
    edit(tr("Forget Offline App"), [&] { m_store.removeOfflineAssignment(rawID); });
}

void ShelfPanelModel::toggleCollapse(const QString& shelfID)
{
    // Goes straight to the store, not through edit(), so folding a shelf adds no undo step;
    // toggleLabels() does the same.
    m_store.toggleShelfCollapse(shelfID);
}

void ShelfPanelModel::toggleLabels(const QString& shelfID)
{
    m_store.toggleShelfLabels(shelfID);
}

void ShelfPanelModel::renameShelf(const QString& shelfID, const QString& name)
{
    edit(tr("Rename Shelf"), [&] { m_store.renameShelf(shelfID, name); });
}

void ShelfPanelModel::setShelfAccent(const QString& shelfID, ShelfAccentColor accent)
{
    edit(tr("Shelf Colour"), [&] { m_store.updateShelfAccent(shelfID, accent); });
}

void ShelfPanelModel::moveShelf(const QString& shelfID, int direction)
{
    edit(tr("Move Shelf"), [&] { m_store.moveCustomShelf(shelfID, direction); });
}

void ShelfPanelModel::deleteShelf(const QString& shelfID)
{
    const Shelf* shelf = m_store.shelfWithID(shelfID);
    if (!shelf)
        return;
    // Copied now, since the shelf that the pointer leads to may be gone when the toast is written.
    const QString name = shelf->name;
    edit(
        tr("Delete Shelf"),
        [&] {
            m_store.deleteCustomShelf(shelfID);
            // The toast appears only if the shelf has really gone. It is posted inside the change
            // so that edit() notices it and can attach "Undo".
            if (!m_store.shelfWithID(shelfID))
                m_coordinator.showToast(tr("Deleted shelf \"%1\"; its items moved to Hidden").arg(name));
        },
        true);
}

bool ShelfPanelModel::createShelf()
{
    std::optional<Shelf> shelf;
    edit(tr("New Shelf"), [&] { shelf = m_coordinator.createCustomShelf(m_newShelfName, m_newShelfAccent); });
    // When no shelf was made the form stays open with its name, ready for another try.
    if (!shelf)
        return false;
    setAddingShelf(false);
    emit shelfCreated(shelf->id);
    return true;
}

void ShelfPanelModel::setAlwaysHidden(const QString& rawID, bool alwaysHidden)
{
    edit(tr("Always Hidden"), [&] { m_coordinator.setAlwaysHidden(rawID, alwaysHidden); });
}

void ShelfPanelModel::editAlias(const QString& rawID)
{
    const ShelfEntry* shown = entry(rawID);
    if (!shown)
        return;
    m_aliasTarget = rawID;
    // The draft starts from the present alias or, without one, from the app's name.
    m_aliasDraft = m_store.alias(shown->item.stableID).value_or(shown->item.appName);
    emit stateChanged();
}

// The text goes as typed: the store decides what a blank alias means.
void ShelfPanelModel::saveAlias()
{
    // The item may have left the sections while its editor was open; then nothing is saved and the
    // editor just closes.
    if (const ShelfEntry* shown = m_aliasTarget ? entry(*m_aliasTarget) : nullptr) {
        const LiveMenuBarItem item = shown->item;
        edit(tr("Alias"), [&] { m_coordinator.setItemAlias(item, m_aliasDraft); });
    }
    closeAliasEditor();
}

void ShelfPanelModel::resetAlias()
{
    if (const ShelfEntry* shown = m_aliasTarget ? entry(*m_aliasTarget) : nullptr) {
        const LiveMenuBarItem item = shown->item;
        edit(tr("Alias"), [&] { m_coordinator.setItemAlias(item, std::nullopt); });
    }
    closeAliasEditor();
}

void ShelfPanelModel::closeAliasEditor()
{
    m_aliasTarget.reset();
    m_aliasDraft.clear();
    emit stateChanged();
}

void ShelfPanelModel::undo()
{
    apply(m_history.takeUndo(), true);
}

void ShelfPanelModel::redo()
{
    apply(m_history.takeRedo(), false);
}

void ShelfPanelModel::apply(const std::optional<LayoutHistory::Step>& step, bool backwards)
{
    if (!step)
        return;
    // Cleared before the restore and its toast, so that a view asking on either signal is not
    // offered "Undo" for the notice of an earlier edit.
    m_undoableNotice.reset();
    if (backwards)
        m_coordinator.restoreLayout(step->shelvesBefore, step->before);
    else
        m_coordinator.restoreLayout(step->shelvesAfter, step->after);
    m_coordinator.showToast(backwards ? tr("Undone: %1").arg(step->name) : tr("Redone: %1").arg(step->name));
    emit stateChanged();
}

// Runs the change and compares the arrangement around it. The change must do its work before
// returning: anything it puts off escapes both the comparison and the watch for a toast.
void ShelfPanelModel::edit(const QString& name, const std::function<void()>& change, bool offersUndo)
{
    const ShelfStore::Arrangement before = m_store.arrangement();
    bool posted = false;
    const QMetaObject::Connection watch
        = connect(&m_coordinator, &AppCoordinator::toastPosted, this, [&posted] { posted = true; });
    change();
    // The watch refers to a local variable, so it must end before this function does; it also
    // keeps later toasts from being counted.
    disconnect(watch);
    const bool recorded = m_history.record(name, before, m_store.arrangement());
    // The notice's undo is of the edit it tells of, and of nothing done after it.
    if (recorded || posted)
        m_undoableNotice = offersUndo && recorded && posted ? notice() : std::nullopt;
    emit stateChanged();
    // The toast went out during the change, before the offer was settled, so views must ask
    // noticeOffersUndo() again.
    emit noticeChanged();
}

QStringList ShelfPanelModel::shelfOrder(const QString& shelfID) const
{
    QStringList order;
    // No query and offline items included: the full order, so that places hold whatever the panel
    // shows.
    for (const LiveMenuBarItem& item : m_store.items(shelfID, QString(), true))
        order.append(item.id());
    return order;
}

QString ShelfPanelModel::shelfOf(const QString& rawID) const
{
    // Read from the shown sections, not the store; an item not shown gives an empty id.
    const ShelfSectionContent* section = sectionOf(rawID);
    return section ? section->shelf.id : QString();
}

void ShelfPanelModel::refresh()
{
    m_coordinator.refresh();
}

void ShelfPanelModel::openSettings()
{
    // The shelf is asked to close first, the order the controller's own openSettings() keeps.
    m_coordinator.requestCloseShelf();
    m_coordinator.requestOpenSettings();
}

void ShelfPanelModel::requestAccessibility()
{
    m_coordinator.permissions().requestAccessibility();
}

void ShelfPanelModel::setNoticeHeld(bool held)
{
    m_coordinator.setToastHeld(held);
}

} // namespace tuckbay::ui
