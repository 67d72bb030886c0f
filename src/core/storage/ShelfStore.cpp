/*
 * Holds the shelves, the saved placements of menu bar items and the settings, and keeps them in a
 * JSON layout file. Construction loads that file or falls back to defaults; reconcile() then
 * merges each discovery pass into the placements, while the editing methods change the state,
 * announce it by signal and save. m_liveAssignments runs parallel to m_liveItems and points into
 * m_assignments, so code that replaces the table or erases a live item's entry has to rebuild it.
 * Queries read a listing that is built on first use and dropped by the change signals, so a change
 * needs its signal before the next query.
 */
#include "core/storage/ShelfStore.h"

#include "core/common/AssignIfChanged.h"
#include "core/common/BoundedText.h"
#include "core/models/SearchMatch.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <limits>

namespace tuckbay {

namespace {

    // Also the sort key listing() gives a live item without an assignment, which puts it behind
    // items with a smaller order.
    constexpr qint64 largestSortOrder = std::numeric_limits<qint64>::max();

    // Sort orders only come near the top in a file edited by hand; they stay there instead of wrapping.
    qint64 after(qint64 sortOrder)
    {
        // The test comes before the addition because signed overflow is undefined. Items that
        // share the top order are then told apart by name in items().
        return sortOrder == largestSortOrder ? largestSortOrder : sortOrder + 1;
    }

    // A name as the user gave it, without the spaces around it and no longer than a name may be.
    QString cleaned(const QString& text)
    {
        // The cut can fall right after a space inside the name: if the limit came after "My " in
        // "My shelf", the second trim would leave "My". Text made only of spaces comes out empty,
        // which the callers treat as no name.
        return boundedText(text.trimmed(), longestName).trimmed();
    }

    // Adds only what is missing and keeps the order of the rest. Always Visible goes in first, so
    // that Hidden can take position 1: a list of just "Work" becomes Always Visible, Hidden, Work.
    QList<Shelf> withBuiltInShelves(QList<Shelf> shelves)
    {
        const auto has = [&](const QString& id) {
            return std::any_of(
                shelves.cbegin(), shelves.cend(), [&](const Shelf& shelf) { return shelf.id == id; });
        };
        if (!has(Shelf::alwaysVisibleID))
            shelves.insert(0, Shelf::defaultAlwaysVisible());
        if (!has(Shelf::hiddenID))
            shelves.insert(std::min<qsizetype>(1, shelves.size()), Shelf::defaultHidden());
        return shelves;
    }

    // Answers nextSortOrder(in:) for any number of new items after one pass over the assignments.
    class NextSortOrders {
    public:
        explicit NextSortOrders(const AssignmentMap& assignments)
        {
            for (const auto& [rawID, assignment] : assignments)
                note(assignment.shelfID, assignment.sortOrder);
        }

        // Keeps the maximum per shelf, so assignments can be noted in any order and a smaller one
        // changes nothing.
        void note(const QString& shelfID, qint64 sortOrder)
        {
            const auto found = m_largest.find(shelfID);
            if (found == m_largest.end())
                m_largest.insert(shelfID, sortOrder);
            else
                *found = std::max(*found, sortOrder);
        }

        // The largest order on the shelf plus one, or 0 on an empty shelf; the order taken counts from now
        // on.
        qint64 take(const QString& shelfID)
        {
            // With orders 0, 3 and 7 on a shelf, the first call gives 8 and the second 9. A shelf
            // without entries gives 0, then 1.
            const auto found = m_largest.constFind(shelfID);
            const qint64 next = found == m_largest.cend() ? 0 : after(*found);
            note(shelfID, next);
            return next;
        }

    private:
        // The largest order seen, by shelf identifier. A missing entry means an empty shelf, which
        // differs from a largest order of 0.
        QHash<QString, qint64> m_largest;
    };

    // Each assignment once, sorted by address for binary searches: two processes may report one raw
    // identifier, and an item may have no assignment.
    std::vector<const SavedItemAssignment*> distinct(std::vector<const SavedItemAssignment*> assignments)
    {
        // Nulls would count as one more assignment, and the callers compare the size of the result
        // with that of m_assignments to see whether any placement has no live item.
        std::erase(assignments, nullptr);
        // std::unique() drops only equal neighbours, so sorting has to come first. It is also the
        // order std::ranges::binary_search() expects from the callers.
        std::ranges::sort(assignments);
        assignments.erase(std::unique(assignments.begin(), assignments.end()), assignments.end());
        return assignments;
    }

    // Stands in for a placement that has no live item: process id 0, no element and no icon, just
    // the identity and the last known name. The members are filled by position, so a member added
    // in the middle of LiveMenuBarItem needs a value here and in keptItems().
    LiveMenuBarItem offlineItem(const SavedItemAssignment& assignment)
    {
        return { assignment.id, 0, assignment.bundleIdentifier, assignment.lastKnownAppName, std::nullopt,
            std::nullopt, QRectF(), false, 0, nullptr, std::nullopt, false };
    }

} // namespace

// Qt runs slots in the order they were connected, so connecting here drops the old listing before
// an outside receiver of the same signal asks for items. load() comes last because it can already
// save, which may need the clock and the file. Nobody outside can listen yet, so problems found
// while loading wait as notices for takePendingNotices().
ShelfStore::ShelfStore(const std::optional<QString>& storageURL, bool includeStarterCustomShelves,
    DateProvider now, std::unique_ptr<FileOperations> fileOperations, QObject* parent)
    : QObject(parent)
    , m_now(std::move(now))
    , m_file(storageURL.value_or(defaultStorageURL()), std::move(fileOperations))
{
    // The collator only breaks ties in items(), between entries with equal match and equal sort
    // order.
    m_nameCollator.setCaseSensitivity(Qt::CaseInsensitive);
    // Every change that listing depends on is announced by one of these.
    for (const auto changed :
        { &ShelfStore::shelvesChanged, &ShelfStore::assignmentsChanged, &ShelfStore::settingsChanged,
            &ShelfStore::liveItemsChanged, &ShelfStore::itemsThatCannotStayChanged })
        connect(this, changed, this, [this] { m_listing.reset(); });
    load(includeStarterCustomShelves);
}

QString ShelfStore::defaultStorageURL()
{
    QString supportFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt returns an empty string when it cannot determine the location. Without a replacement the
    // layout path would start at the root of the disk.
    if (supportFolder.isEmpty())
        supportFolder = QDir::homePath() + QStringLiteral("/Library/Application Support");
    return layoutPathIn(supportFolder);
}

QString ShelfStore::layoutPathIn(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/Tuckbay/shelves.json");
}

// ---- Loading and saving

void ShelfStore::load(bool includeStarterCustomShelves)
{
    m_file.removeStaleTemporaryFiles();
    if (readLayout())
        return;
    applyDefaults(includeStarterCustomShelves);
    // The user's only copy of their layout is never overwritten by the defaults: save() moves an unreadable
    // file aside first, and saves nothing over one the system failed to read.
    if (!m_readFailure)
        save();
}

// True means the layout was taken over. False has three meanings, told apart by two fields:
// m_unreadableProblem is set when the contents are of no use and the file may be moved aside,
// m_readFailure when the system could not read it and it must stay, and neither when there is no
// file.
bool ShelfStore::readLayout()
{
    const LayoutFile::Contents contents = m_file.read();
    switch (contents.status) {
    case LayoutFile::Contents::Status::missing:
        return false;
    case LayoutFile::Contents::Status::unreadable:
        m_unreadableProblem = contents.problem;
        return false;
    case LayoutFile::Contents::Status::failed:
        m_readFailure = contents.problem;
        reportReadFailure();
        return false;
    case LayoutFile::Contents::Status::read:
        break;
    }
    std::optional<PersistedShelfState> state = PersistedShelfState::fromJson(contents.bytes);
    if (!state) {
        m_unreadableProblem = tr("it is damaged or not a shelf layout");
        return false;
    }
    takeLayout(std::move(*state), contents.bytes);
    return true;
}

void ShelfStore::takeLayout(PersistedShelfState state, const QByteArray& bytes)
{
    // Files from before the native strategy existed chose the barrier only because nothing else hid.
    const bool migrating = state.schemaVersion <= 1;
    // Only the barrier is replaced, and only in files of version 1 or lower. In a version 2 file
    // the barrier counts as the user's choice and stays.
    if (migrating && state.settings.hidingStrategy == MenuBarHidingStrategy::spacerBarrier)
        state.settings.hidingStrategy = MenuBarHidingStrategy::nativeMacOS27;
    // save() writes the current version, so the bytes as read are kept for keepNewerFile() to
    // store first. With a current version of 3, a version 4 file is remembered here and a version
    // 3 file is not.
    if (state.schemaVersion > PersistedShelfState::currentSchemaVersion)
        m_newerFile = NewerFile { state.schemaVersion, bytes };

    setShelves(withBuiltInShelves(state.shelves));
    if (m_assignments != state.assignments) {
        m_assignments = std::move(state.assignments);
        // The live items' assignments were in the table just replaced.
        m_liveAssignments = assignmentsOf(m_liveItems);
        // Emitted only after the pointers are rebuilt, because a receiver may ask for items at
        // once and listing() reads through them.
        emit assignmentsChanged();
    }
    assignIfChanged(this, m_settings, state.settings, &ShelfStore::settingsChanged);
    // Writes the current version right away, so that the next start has nothing to migrate even if
    // the user changes nothing until then.
    if (migrating)
        save();
}

// Emits no signals and leaves m_liveAssignments and the listing alone. That is enough only while
// there are no live items and no listing yet, as during construction.
void ShelfStore::applyDefaults(bool includeStarterCustomShelves)
{
    m_shelves = Shelf::defaultBuiltInShelves();
    if (includeStarterCustomShelves)
        m_shelves += Shelf::starterCustomShelves();
    m_assignments.clear();
    m_settings = AppSettings();
}

void ShelfStore::save()
{
    // Has to come before protectPreviousFile(): reading again can find the file unreadable or
    // written by a newer version, which that step then deals with.
    if (m_readFailure && !readAgain())
        return;
    if (!protectPreviousFile())
        return;
    // Writes the current schema version whatever version was loaded.
    if (const auto failure = m_file.write(PersistedShelfState::encode(
            PersistedShelfState::currentSchemaVersion, m_shelves, m_assignments, m_settings))) {
        reportWriteFailure(*failure);
        return;
    }
    // Forgetting the message lets the same failure be reported again if it comes back after a save
    // that worked.
    setLastErrorMessage(std::nullopt);
    withdrawFailureNotice();
}

// The layout the system failed to read at start may be read now. Answers whether saving may go on: yes
// when the file is gone or turned out unreadable (it is moved aside first), no while reading still fails
// and when the user's layout could be read, which then replaces the defaults shown meanwhile.
bool ShelfStore::readAgain()
{
    // Cleared first, so that a value found below can only come from the new attempt. It also keeps
    // the save() that takeLayout() makes for an old layout from coming back here.
    m_readFailure.reset();
    if (readLayout()) {
        withdrawFailureNotice();
        setLastErrorMessage(std::nullopt);
        postNotice(tr("Tuckbay could read your shelf layout again and shows it now. Changes made while it "
                      "showed the default shelves were not kept."));
        // The change that led to this save was made to the defaults and is already replaced, so
        // the caller must not write.
        return false;
    }
    // readLayout() has already reported it; reportFailure() stays silent if the message is the
    // same as before.
    if (m_readFailure)
        return false;
    // The notice said that nothing is saved over the file, which no longer holds. The error
    // message stays until save() succeeds or replaces it.
    withdrawFailureNotice();
    return true;
}

// Tried again before every save, so that a folder that becomes writable lets saving resume.
bool ShelfStore::protectPreviousFile()
{
    // Each helper clears its field once it succeeds, so the old file is moved or copied once, even
    // when the write after it fails and save() runs again.
    return (!m_unreadableProblem || setAsideUnreadableFile()) && (!m_newerFile || keepNewerFile());
}

bool ShelfStore::setAsideUnreadableFile()
{
    const LayoutFile::Placement moved = m_file.moveAside(QStringLiteral("unreadable-") + timestamp());
    // The problem stays set on failure, which blocks this save and makes the next one try the move
    // again.
    if (!moved.succeeded()) {
        reportSaveFailure(tr("the layout file at %1 could not be read (%2) nor moved aside (%3), so it "
                             "is kept as it is")
                              .arg(m_file.path(), *m_unreadableProblem, moved.error));
        return false;
    }
    postNotice(tr("Tuckbay couldn't read your shelf layout (%1) and started from the defaults. The old "
                  "file was moved to %2.")
                   .arg(*m_unreadableProblem, moved.path));
    m_unreadableProblem.reset();
    return true;
}

bool ShelfStore::keepNewerFile()
{
    // The copy is made from the bytes read at load, so the file need not be read again. For
    // version 4 the label starts with "schema-4-".
    const LayoutFile::Placement copy = m_file.keepCopy(
        QStringLiteral("schema-%1-").arg(m_newerFile->schemaVersion) + timestamp(), m_newerFile->bytes);
    if (!copy.succeeded()) {
        reportSaveFailure(tr("no copy could be kept of the layout a newer version of Tuckbay wrote (%1), "
                             "so it is kept as it is")
                              .arg(copy.error));
        return false;
    }
    postNotice(tr("Your shelf layout was written by a newer version of Tuckbay. A copy of it was kept at "
                  "%1 before saving.")
                   .arg(copy.path));
    m_newerFile.reset();
    return true;
}

void ShelfStore::reportReadFailure()
{
    // The message is the untranslated text that reportFailure() compares, the notice the
    // translated one for the user. Both values go into a single arg() call, which replaces the
    // markers in one pass; chained calls could mistake a "%1" inside a path or an error text for a
    // marker.
    reportFailure(QStringLiteral("Failed to save shelf layout: the layout file at %1 could not be read (%2), "
                                 "so nothing is saved over it")
                      .arg(m_file.path(), *m_readFailure),
        tr("Tuckbay couldn't read your shelf layout (%1) and shows the default shelves for now. The file "
           "stays as it is at %2 and nothing is saved over it; Tuckbay reads it again with the next change "
           "and at the next start.")
            .arg(*m_readFailure, m_file.path()));
}

void ShelfStore::reportWriteFailure(const LayoutFile::WriteFailure& failure)
{
    // Not replaced means the previous layout is still in place. Otherwise the new one is there and
    // only its survival is in doubt, which needs another notice. In both cases the error message
    // stays set until a save goes through.
    if (!failure.replaced) {
        reportSaveFailure(failure.description);
        return;
    }
    reportFailure(
        QStringLiteral("Saved shelf layout, but it may not survive a power cut: ") + failure.description,
        tr("Your shelf layout was saved, but the system could not confirm that it reached the disk (%1): a "
           "power cut now could bring back the layout saved before. Tuckbay saves it again with the next "
           "change.")
            .arg(failure.description));
}

void ShelfStore::reportSaveFailure(const QString& description)
{
    reportFailure(QStringLiteral("Failed to save shelf layout: ") + description,
        tr("Couldn't save your shelf layout: %1. The last saved layout stays at %2; your changes stay in "
           "Tuckbay and are saved with the next change.")
            .arg(description, m_file.path()));
}

void ShelfStore::reportFailure(const QString& message, const QString& notice)
{
    // The same failure at every change is told once.
    if (m_lastErrorMessage == message)
        return;
    // The message outlives the notice: once the user has taken the notice, the same failure still
    // matches here and is not told again.
    setLastErrorMessage(message);
    // A failure notice still waiting is replaced by the new one, so at most one of them is
    // pending.
    withdrawFailureNotice();
    m_failureNotice = notice;
    postNotice(notice);
}

void ShelfStore::withdrawFailureNotice()
{
    // A notice that was already taken is no longer in the list; then nothing is removed and no
    // signal is sent.
    if (m_failureNotice && m_pendingNotices.removeOne(*m_failureNotice))
        emit pendingNoticesChanged();
    m_failureNotice.reset();
}

void ShelfStore::postNotice(const QString& notice)
{
    m_pendingNotices.append(notice);
    emit pendingNoticesChanged();
}

QStringList ShelfStore::takePendingNotices()
{
    // Notices handed out can no longer be withdrawn, so the reference to the failure notice goes
    // too.
    m_failureNotice.reset();
    // The list is emptied before the signal. A receiver that calls this method again gets an empty
    // list and causes no further signal, which ends the recursion.
    const QStringList notices = std::exchange(m_pendingNotices, {});
    if (!notices.isEmpty())
        emit pendingNoticesChanged();
    return notices;
}

QString ShelfStore::timestamp() const
{
    // Has no spaces or colons, so it fits a file name, and sorts by time as text. Two calls within
    // one second give the same text.
    return m_now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Notifies and saves even when `change` altered nothing: a settings change is something the user did,
// and the save it brings is also how they retry one that failed, which comparing first would skip.
void ShelfStore::updateSettings(const std::function<void(AppSettings&)>& change)
{
    // Edits the settings in place. The signal after it also drops the listing, which depends on
    // the destination for new items.
    change(m_settings);
    emit settingsChanged();
    save();
}

// ---- Reconciliation

void ShelfStore::reconcile(QList<LiveMenuBarItem> discovered, const RunningApps& runningAppsByBundleID,
    const CachedIconProvider& cachedIconProvider)
{
    // Set by what has to reach the file: a new item, a changed application name or a placement on
    // a lost shelf. A pass without any of these saves nothing but still announces the live items.
    bool changed = false;
    const QString destination = destinationShelfID();
    std::optional<NextSortOrders> nextOrders; // counted at the first new item; most passes have none
    // Their nodes stay where they are while the table grows.
    std::vector<const SavedItemAssignment*> liveAssignments;
    // Entry i belongs to discovered[i], so both branches of the loop must add exactly one pointer
    // per item.
    liveAssignments.reserve(std::size_t(discovered.size()));
    for (const LiveMenuBarItem& item : discovered) {
        const auto existing = m_assignments.find(item.stableID);
        if (existing == m_assignments.end()) {
            if (!nextOrders)
                nextOrders.emplace(m_assignments);
            // With 4 as the largest order on the destination, two new items get 5 and 6. A second
            // item with the same raw identifier finds the entry just added and shares it.
            const auto added = m_assignments.emplace(item.id(),
                SavedItemAssignment { item.stableID, destination, nextOrders->take(destination), std::nullopt,
                    item.appName, item.bundleIdentifier });
            liveAssignments.push_back(&added.first->second);
            changed = true;
            continue;
        }
        SavedItemAssignment& assignment = existing->second;
        liveAssignments.push_back(&assignment);
        if (assignment.lastKnownAppName != item.appName) {
            assignment.lastKnownAppName = item.appName;
            changed = true;
        }
        // The item keeps its sort order when it falls back to Hidden, so it may tie with one
        // already there; items() then orders the two by name.
        if (!hasShelf(assignment.shelfID)) {
            assignment.shelfID = Shelf::hiddenID;
            // The count was made while this order still belonged to the lost shelf. If Hidden is
            // also the destination, a later new item would otherwise get an order that is too
            // small. When nothing is counted yet, the later count sees the new shelf by itself.
            if (nextOrders)
                nextOrders->note(Shelf::hiddenID, assignment.sortOrder);
            changed = true;
        }
    }
    if (changed) {
        // Receivers still see the live items of the previous pass; the new ones are announced
        // separately below.
        emit assignmentsChanged();
        // A receiver may have removed one of them.
        liveAssignments = assignmentsOf(discovered);
    }

    if (!runningAppsByBundleID.empty()) {
        const std::vector<const SavedItemAssignment*> found = distinct(liveAssignments);
        // The distinct pointers all lead into m_assignments, so equal sizes mean that no placement
        // was missed and the scan can be skipped. Five items of which two share a placement give
        // four pointers, which cover a table of four.
        if (found.size() < m_assignments.size()) {
            // Reads m_liveItems and m_liveAssignments as the previous pass left them, so it has to
            // run before they are replaced below.
            Kept kept = keptItems(found, runningAppsByBundleID, cachedIconProvider);
            // Items and pointers are appended in the same order, which keeps the two lists
            // parallel.
            discovered += std::move(kept.items);
            liveAssignments.insert(liveAssignments.end(), kept.assignments.cbegin(), kept.assignments.cend());
        }
    }
    m_liveItems = std::move(discovered);
    m_liveAssignments = std::move(liveAssignments);
    emit liveItemsChanged();

    assignIfChanged(this, m_lastDiscoveryDate, m_now(), &ShelfStore::lastDiscoveryDateChanged);
    // Saving comes last because it can read the file again and replace m_assignments. takeLayout()
    // then rebuilds the pointers for m_liveItems, which must already be the new list; local
    // pointers used after that would dangle.
    if (changed)
        save();
}

// Items of running applications that discovery missed this time (hiding may have taken them out of the
// menu bar) stay listed and clickable, with what the last pass knew of them. In an order that does not
// depend on the table's history: by the hash of their raw identifier, then by the identifier.
ShelfStore::Kept ShelfStore::keptItems(const std::vector<const SavedItemAssignment*>& found,
    const RunningApps& runningAppsByBundleID, const CachedIconProvider& cachedIconProvider) const
{
    struct Missed {
        std::size_t hash;
        const QString* rawID;
        const SavedItemAssignment* assignment;
        const RunningApp* app;
    };
    std::vector<Missed> missed;
    for (const auto& [rawID, assignment] : m_assignments) {
        // The address identifies the entry, and the caller's list is sorted by address, so no
        // identifiers are compared.
        if (std::ranges::binary_search(found, &assignment))
            continue;
        // Placements whose application is not running are left out here; listing() shows them as
        // offline items.
        if (const auto app = runningAppsByBundleID.find(assignment.bundleIdentifier);
            app != runningAppsByBundleID.end())
            missed.push_back({ assignment.id.rawHash(), &rawID, &assignment, &app->second });
    }
    if (missed.empty())
        return {};
    std::ranges::sort(missed, [](const Missed& a, const Missed& b) {
        return a.hash != b.hash ? a.hash < b.hash : *a.rawID < *b.rawID;
    });

    // The previous items by their assignment, and in list order among equal ones: with two processes
    // reporting one raw identifier, the later item wins; either would do.
    using Previous = std::pair<const SavedItemAssignment*, qsizetype>;
    std::vector<Previous> previous;
    previous.reserve(m_liveAssignments.size());
    for (std::size_t i = 0; i < m_liveAssignments.size(); ++i)
        previous.emplace_back(m_liveAssignments[i], qsizetype(i));
    std::ranges::sort(previous);
    const auto previousItem = [&](const SavedItemAssignment* assignment) -> const LiveMenuBarItem* {
        // Searching with the largest index lands just behind the last pair of this assignment.
        // With (A,0), (A,2), (B,1), a search for A stops at (B,1), and the pair before it gives
        // item 2.
        const auto after = std::upper_bound(previous.cbegin(), previous.cend(),
            Previous { assignment, std::numeric_limits<qsizetype>::max() });
        // Either nothing sorts before the search key, or the pair before it belongs to another
        // assignment: the previous pass had no such item.
        if (after == previous.cbegin() || std::prev(after)->first != assignment)
            return nullptr;
        return &m_liveItems[std::prev(after)->second];
    };

    Kept kept;
    kept.items.reserve(qsizetype(missed.size()));
    kept.assignments.reserve(missed.size());
    for (const Missed& entry : missed) {
        const LiveMenuBarItem* before = previousItem(entry.assignment);
        // The sources are tried in turn: the cached icon, the one the previous pass had, and the
        // application's own.
        std::optional<QImage> icon = cachedIconProvider ? cachedIconProvider(*entry.rawID) : std::nullopt;
        if (!icon && before && before->icon)
            icon = before->icon;
        if (!icon)
            icon = entry.app->icon;
        // An element belongs to its process: another process that goes by the same identity now (a
        // relaunch, or a same-named application without a bundle identifier) must not reach it.
        const bool sameProcess = before && before->pid == entry.app->pid;
        kept.items.append({ entry.assignment->id, entry.app->pid, entry.assignment->bundleIdentifier,
            entry.assignment->lastKnownAppName, std::nullopt, std::nullopt, QRectF(), false, 0,
            sameProcess ? before->axElementBox : nullptr, icon, true });
        kept.assignments.push_back(entry.assignment);
    }
    return kept;
}

std::vector<const SavedItemAssignment*> ShelfStore::assignmentsOf(const QList<LiveMenuBarItem>& items) const
{
    std::vector<const SavedItemAssignment*> assignments;
    assignments.reserve(std::size_t(items.size()));
    for (const LiveMenuBarItem& item : items) {
        const auto found = m_assignments.find(item.stableID);
        // An item without an assignment gets a null pointer instead of being skipped, so that the
        // indexes still match. The pointers survive growth of the table, but not the erasing of
        // their entry or a replaced table.
        assignments.push_back(found == m_assignments.end() ? nullptr : &found->second);
    }
    return assignments;
}

qint64 ShelfStore::nextSortOrder(const QString& in) const
{
    // Goes through the whole table for one answer; for several new items, one NextSortOrders
    // object saves the repeated passes.
    return NextSortOrders(m_assignments).take(in);
}

// ---- Listing

QList<LiveMenuBarItem> ShelfStore::items(const QString& in, const QString& query, bool includeOffline) const
{
    // The entries point into the store and last only until the next change signal. The result
    // holds copies of the items, so callers may keep it.
    const Listing& listing = this->listing();
    const auto shelf = listing.byShelf.find(in);
    if (shelf == listing.byShelf.end())
        return {};
    std::vector<const Listing::Entry*> candidates;
    for (const Listing::Entry& entry : shelf->second.live)
        candidates.push_back(&entry);
    if (includeOffline) {
        for (const Listing::Entry& entry : shelf->second.offline)
            candidates.push_back(&entry);
    }

    // A search lists the better matches first, each kind of match in the shelf's own order; without one,
    // every item counts as the best match and that order alone decides.
    const QString needle = query.trimmed().toLower();
    std::vector<std::pair<SearchMatch, const Listing::Entry*>> ranked;
    ranked.reserve(candidates.size());
    for (const Listing::Entry* candidate : candidates) {
        const std::optional<SearchMatch> match = needle.isEmpty()
            ? SearchMatch::namePrefix
            : searchMatch(
                needle, candidate->displayName, candidate->item->appName, candidate->item->bundleIdentifier);
        if (match)
            ranked.emplace_back(*match, candidate);
    }

    // Match quality comes first, then sort order, then name: a name prefix match with order 9 is
    // listed before a weaker match with order 1.
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second->sortKey != b.second->sortKey)
            return a.second->sortKey < b.second->sortKey;
        return m_nameCollator.compare(a.second->displayName, b.second->displayName) < 0;
    });

    QList<LiveMenuBarItem> result;
    result.reserve(qsizetype(ranked.size()));
    for (const auto& [match, candidate] : ranked)
        result.append(*candidate->item);
    return result;
}

const ShelfStore::Listing& ShelfStore::listing() const
{
    if (m_listing)
        return *m_listing;
    // The entries point into m_liveItems and offlineItems instead of copying items, so the listing
    // must be dropped whenever m_liveItems changes.
    Listing& listing = m_listing.emplace();
    // A live item whose shelf is gone shows on Hidden.
    for (const Shelf& shelf : m_shelves)
        listing.byShelf[shelf.id];
    Listing::ShelfEntries& hidden = listing.byShelf[Shelf::hiddenID];
    const auto liveEntries = [&](const QString& shelfID) -> std::vector<Listing::Entry>& {
        const auto shelf = listing.byShelf.find(shelfID);
        return shelf == listing.byShelf.end() ? hidden.live : shelf->second.live;
    };
    std::vector<Listing::Entry>& destination = liveEntries(destinationShelfID());
    for (qsizetype i = 0; i < m_liveItems.size(); ++i) {
        const LiveMenuBarItem& item = m_liveItems[i];
        const SavedItemAssignment* assignment = m_liveAssignments[std::size_t(i)];
        // Shown where a new item would go, behind the placed ones and without an alias, until it
        // gets an assignment.
        if (!assignment)
            destination.push_back({ &item, largestSortOrder, item.appName });
        else
            liveEntries(assignment->shelfID)
                .push_back({ &item, assignment->sortOrder, item.displayName(assignment->customAlias) });
    }
    const std::vector<const SavedItemAssignment*> assignmentsOfLiveItems = distinct(m_liveAssignments);
    if (assignmentsOfLiveItems.size() < m_assignments.size()) {
        for (const auto& [rawID, assignment] : m_assignments) {
            if (std::ranges::binary_search(assignmentsOfLiveItems, &assignment))
                continue;
            // The entry below keeps a pointer to this element, so offlineItems must not move its
            // elements as it grows.
            const LiveMenuBarItem& item = listing.offlineItems.emplace_back(offlineItem(assignment));
            // Unlike a live item, an offline one on a lost shelf stays under that shelf's
            // identifier. reconcile() moves it to Hidden once it is discovered again.
            listing.byShelf[assignment.shelfID].offline.push_back(
                { &item, assignment.sortOrder, item.displayName(assignment.customAlias) });
        }
    }

    const std::vector<Listing::Entry>& alwaysVisible = listing.byShelf[Shelf::alwaysVisibleID].live;
    // What the menu bar really shows of them: a full bar leaves some out, and the allowlist those it
    // cannot let through.
    listing.visibleCount = int(std::ranges::count_if(alwaysVisible, [&](const Listing::Entry& entry) {
        return entry.item->isShownInMenuBar && !m_itemsThatCannotStay.contains(entry.item->id());
    }));
    // Items with one raw identifier (two processes of one application) always share a shelf, so the
    // items whose identifier no Always Visible item has are exactly those tucked away.
    listing.tuckedCount = int(m_liveItems.size() - alwaysVisible.size());
    return listing;
}

Shelf ShelfStore::shelf(const StableItemID& item) const
{
    const auto found = m_assignments.find(item);
    if (found != m_assignments.end()) {
        if (const Shelf* assigned = shelfWithID(found->second.shelfID))
            return *assigned;
    }
    if (const Shelf* destination = shelfWithID(destinationShelfID()))
        return *destination;
    // The list has a first shelf because loading and restore() add the built-in ones and
    // deleteCustomShelf() refuses to remove them.
    return m_shelves.first();
}

std::optional<QString> ShelfStore::alias(const StableItemID& item) const
{
    const auto found = m_assignments.find(item);
    return found == m_assignments.end() ? std::nullopt : found->second.customAlias;
}

// The pointer leads into m_shelves and must not be kept past the next change of that list.
const Shelf* ShelfStore::shelfWithID(const QString& id) const
{
    const qsizetype index = shelfIndex(id);
    return index < 0 ? nullptr : &m_shelves[index];
}

bool ShelfStore::hasAssignmentForBundle(const QString& bundleIdentifier) const
{
    return std::any_of(m_assignments.cbegin(), m_assignments.cend(),
        [&](const auto& entry) { return entry.second.bundleIdentifier == bundleIdentifier; });
}

void ShelfStore::setItemsThatCannotStay(const QSet<QString>& rawIDs)
{
    assignIfChanged(this, m_itemsThatCannotStay, rawIDs, &ShelfStore::itemsThatCannotStayChanged);
}

int ShelfStore::visibleItemCount() const
{
    return listing().visibleCount;
}

int ShelfStore::tuckedItemCount() const
{
    return listing().tuckedCount;
}

// ---- Editing

std::optional<Shelf> ShelfStore::createCustomShelf(const QString& name, ShelfAccentColor accent)
{
    const QString shelfName = cleaned(name);
    if (shelfName.isEmpty())
        return std::nullopt;
    // The identifier is random and independent of the name, so two shelves may have the same name
    // and renaming leaves the placements alone.
    const Shelf shelf { QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), shelfName,
        ShelfKind::custom, true, false, accent };
    setShelves(m_shelves + QList<Shelf> { shelf });
    save();
    return shelf;
}

void ShelfStore::renameShelf(const QString& id, const QString& to)
{
    const QString name = cleaned(to);
    if (name.isEmpty())
        return;
    editCustomShelf(id, [&](Shelf& shelf) { shelf.name = name; });
}

void ShelfStore::updateShelfAccent(const QString& id, ShelfAccentColor accent)
{
    editCustomShelf(id, [&](Shelf& shelf) { shelf.accent = accent; });
}

void ShelfStore::deleteCustomShelf(const QString& id)
{
    const qsizetype index = shelfIndex(id);
    // The built-in identifiers are refused too: a hand-edited file could give them a custom kind.
    if (index < 0 || m_shelves[index].kind != ShelfKind::custom || id == Shelf::alwaysVisibleID
        || id == Shelf::hiddenID)
        return;

    std::vector<SavedItemAssignment*> moving;
    for (auto& [rawID, assignment] : m_assignments) {
        if (assignment.shelfID == id)
            moving.push_back(&assignment);
    }
    // The items keep their relative order at the end of the Hidden shelf.
    std::sort(moving.begin(), moving.end(), [](const SavedItemAssignment* a, const SavedItemAssignment* b) {
        return std::pair(a->sortOrder, a->id.rawValue()) < std::pair(b->sortOrder, b->id.rawValue());
    });
    qint64 next = nextSortOrder(Shelf::hiddenID);
    for (SavedItemAssignment* assignment : moving) {
        assignment->shelfID = Shelf::hiddenID;
        assignment->sortOrder = next;
        next = after(next);
    }
    // Announced before the shelf goes, so that receivers do not meet items placed on a shelf that
    // no longer exists.
    if (!moving.empty())
        emit assignmentsChanged();

    QList<Shelf> shelves = m_shelves;
    shelves.removeAt(index);
    setShelves(std::move(shelves));
    save();
}

void ShelfStore::moveCustomShelf(const QString& id, int direction)
{
    const qsizetype index = shelfIndex(id);
    if (index < 0 || m_shelves[index].kind != ShelfKind::custom)
        return;
    // Positions 0 and 1 belong to the built-in shelves; custom shelves never move in front of them.
    const qsizetype target = index + direction;
    // With five shelves, moving index 2 by -1 gives 1 and moving index 4 by 1 gives 5; both are
    // refused, without a save.
    if (target < 2 || target >= m_shelves.size())
        return;
    QList<Shelf> shelves = m_shelves;
    shelves.move(index, target);
    setShelves(std::move(shelves));
    save();
}

void ShelfStore::toggleShelfLabels(const QString& id)
{
    // Goes through editShelf(), which does not check the kind, so built-in shelves can be changed
    // this way as well.
    editShelf(id, [](Shelf& shelf) { shelf.showLabels = !shelf.showLabels; });
}

void ShelfStore::setShelfLabels(const QString& id, bool showLabels)
{
    editShelf(id, [&](Shelf& shelf) { shelf.showLabels = showLabels; });
}

void ShelfStore::toggleShelfCollapse(const QString& id)
{
    editShelf(id, [](Shelf& shelf) { shelf.isCollapsed = !shelf.isCollapsed; });
}

void ShelfStore::moveItem(const QString& rawID, const QString& toShelf)
{
    std::optional<SavedItemAssignment> assignment = assignmentFor(rawID);
    if (!hasShelf(toShelf) || !assignment)
        return;
    // Looks at the saved entry, not at the result of assignmentFor(): for a live item without an
    // assignment that result may already name this shelf, and the move must still store it.
    if (const auto saved = m_assignments.find(rawID);
        saved != m_assignments.end() && saved->second.shelfID == toShelf)
        return;
    // The item goes to the end of its new shelf.
    assignment->sortOrder = nextSortOrder(toShelf);
    assignment->shelfID = toShelf;
    if (putAssignment(rawID, *assignment))
        emit assignmentsChanged();
    save();
}

void ShelfStore::setCustomAlias(const QString& rawID, const std::optional<QString>& alias)
{
    std::optional<QString> cleanAlias = alias ? std::optional(cleaned(*alias)) : std::nullopt;
    // An alias of nothing but spaces removes the present one, just as passing none does.
    if (cleanAlias && cleanAlias->isEmpty())
        cleanAlias.reset();
    // An alias equal to the application's own name is no alias.
    const auto aliasFor
        = [&](const QString& appName) { return cleanAlias == appName ? std::nullopt : cleanAlias; };

    std::optional<SavedItemAssignment> assignment = assignmentFor(rawID);
    if (!assignment)
        return;
    assignment->customAlias = aliasFor(assignment->lastKnownAppName);
    if (putAssignment(rawID, *assignment))
        emit assignmentsChanged();
    // Saves even when the alias stayed the same, which gives an earlier failed save another try.
    save();
}

void ShelfStore::setItemHotkey(const QString& rawID, const std::optional<KeyCombination>& hotkey)
{
    std::optional<SavedItemAssignment> assignment = assignmentFor(rawID);
    if (!assignment)
        return;
    assignment->hotkey = hotkey;
    if (putAssignment(rawID, *assignment))
        emit assignmentsChanged();
    save();
}

void ShelfStore::setShelfHotkey(const QString& shelfID, const std::optional<KeyCombination>& hotkey)
{
    editShelf(shelfID, [&](Shelf& shelf) { shelf.hotkey = hotkey; });
}

void ShelfStore::removeOfflineAssignment(const QString& rawID)
{
    // m_liveAssignments points to the entries of live items, so erasing one would leave a dangling
    // pointer. Offline entries have no pointer there, so nothing needs rebuilding.
    if (liveItem(rawID))
        return;
    if (m_assignments.erase(rawID) > 0)
        emit assignmentsChanged();
    save();
}

void ShelfStore::placeItem(const QString& rawID, const QString& shelfID, qsizetype index)
{
    if (!hasShelf(shelfID) || !assignmentFor(rawID))
        return;
    QStringList order;
    for (const LiveMenuBarItem& item : items(shelfID, QString(), true)) {
        if (item.id() != rawID)
            order.append(item.id());
    }
    // The index counts positions without the item itself: in A, B, C, placing A at 2 gives B, C,
    // A. An index of 9 is taken as 2 and one of -1 as 0.
    order.insert(std::clamp<qsizetype>(index, 0, order.size()), rawID);
    arrangeShelf(shelfID, order);
}

void ShelfStore::arrangeShelf(const QString& shelfID, const QStringList& rawIDs)
{
    if (!hasShelf(shelfID))
        return;
    QStringList order;
    for (const QString& rawID : rawIDs) {
        // Repeated and unknown identifiers are dropped, the first mention of each deciding its
        // place.
        if (!order.contains(rawID) && assignmentFor(rawID))
            order.append(rawID);
    }
    // Items the caller did not name follow in their present order, offline ones included, so the
    // whole shelf is numbered anew. For A, B, C and a request of just C, the orders become C 0, A
    // 1, B 2.
    for (const LiveMenuBarItem& item : items(shelfID, QString(), true)) {
        if (!order.contains(item.id()))
            order.append(item.id());
    }
    bool changed = false;
    for (qsizetype position = 0; position < order.size(); ++position) {
        // There is a value here, because each identifier either passed assignmentFor() above or
        // came from items(), which lists live items and saved placements.
        SavedItemAssignment assignment = *assignmentFor(order[position]);
        assignment.shelfID = shelfID;
        assignment.sortOrder = position;
        // putAssignment() stands on the left because || would skip it once changed is true, and
        // the remaining items would not be stored.
        changed = putAssignment(order[position], assignment) || changed;
    }
    if (!changed)
        return;
    emit assignmentsChanged();
    save();
}

void ShelfStore::restore(
    QList<Shelf> shelves, const std::map<QString, std::optional<SavedItemAssignment>>& assignments)
{
    // Collapsing and labels stay as they are now on shelves that still exist; the other properties
    // come from the given list. A shelf deleted in the meantime returns with its given values.
    for (Shelf& shelf : shelves) {
        if (const Shelf* current = shelfWithID(shelf.id)) {
            shelf.isCollapsed = current->isCollapsed;
            shelf.showLabels = current->showLabels;
        }
    }
    setShelves(withBuiltInShelves(shelves));
    bool changed = false;
    // An entry without a value means that the item had no assignment, so the present one is
    // erased. Placements the map does not mention are left alone.
    for (const auto& [rawID, assignment] : assignments) {
        if (assignment)
            changed = putAssignment(rawID, *assignment) || changed;
        else
            changed = m_assignments.erase(rawID) > 0 || changed;
    }
    if (changed) {
        // An assignment of a live item may be gone.
        m_liveAssignments = assignmentsOf(m_liveItems);
        emit assignmentsChanged();
    }
    save();
}

void ShelfStore::editCustomShelf(const QString& id, const std::function<void(Shelf&)>& edit)
{
    const qsizetype index = shelfIndex(id);
    // Built-in and unknown shelves are passed over, without a signal or a save.
    if (index >= 0 && m_shelves[index].kind == ShelfKind::custom)
        editShelf(id, edit);
}

void ShelfStore::editShelf(const QString& id, const std::function<void(Shelf&)>& edit)
{
    const qsizetype index = shelfIndex(id);
    if (index < 0)
        return;
    // The edit works on a copy, so that setShelves() can compare it with the present list and
    // signal only a real change. The save follows either way.
    QList<Shelf> shelves = m_shelves;
    edit(shelves[index]);
    setShelves(std::move(shelves));
    save();
}

// ---- State helpers

void ShelfStore::setShelves(QList<Shelf> shelves)
{
    assignIfChanged(this, m_shelves, std::move(shelves), &ShelfStore::shelvesChanged);
}

bool ShelfStore::putAssignment(const QString& rawID, const SavedItemAssignment& assignment)
{
    // try_emplace() leaves an existing entry untouched, so one lookup serves both cases. The
    // result tells the caller whether to emit assignmentsChanged(), which lets several changes
    // share one signal.
    const auto [position, inserted] = m_assignments.try_emplace(rawID, assignment);
    if (inserted) {
        // Live items that had no assignment now get their pointer. The loop goes on after a match,
        // since several processes may report the same identifier.
        for (std::size_t i = 0; i < m_liveAssignments.size(); ++i) {
            if (!m_liveAssignments[i] && m_liveItems[qsizetype(i)].id() == rawID)
                m_liveAssignments[i] = &position->second;
        }
        return true;
    }
    if (position->second == assignment)
        return false;
    // Assigned in place, so pointers to the entry stay valid.
    position->second = assignment;
    return true;
}

// The item's assignment, or the one a live item without any would get; none for an unknown item.
std::optional<SavedItemAssignment> ShelfStore::assignmentFor(const QString& rawID) const
{
    // The result is a copy; changes to it count only once putAssignment() stores them.
    if (const auto found = m_assignments.find(rawID); found != m_assignments.end())
        return found->second;
    if (const LiveMenuBarItem* item = liveItem(rawID)) {
        const QString destination = destinationShelfID();
        return SavedItemAssignment { item->stableID, destination, nextSortOrder(destination), std::nullopt,
            item->appName, item->bundleIdentifier };
    }
    return std::nullopt;
}

void ShelfStore::setLastErrorMessage(const std::optional<QString>& message)
{
    assignIfChanged(this, m_lastErrorMessage, message, &ShelfStore::lastErrorMessageChanged);
}

qsizetype ShelfStore::shelfIndex(const QString& id) const
{
    const auto found = std::find_if(
        m_shelves.cbegin(), m_shelves.cend(), [&](const Shelf& shelf) { return shelf.id == id; });
    return found == m_shelves.cend() ? -1 : found - m_shelves.cbegin();
}

QString ShelfStore::destinationShelfID() const
{
    return shelfID(m_settings.newItemDestination);
}

// With several items of one identifier, the first in the list is returned. The pointer lasts only
// until m_liveItems changes.
const LiveMenuBarItem* ShelfStore::liveItem(const QString& rawID) const
{
    const auto found = std::find_if(m_liveItems.cbegin(), m_liveItems.cend(),
        [&](const LiveMenuBarItem& item) { return item.id() == rawID; });
    return found == m_liveItems.cend() ? nullptr : &*found;
}

} // namespace tuckbay
