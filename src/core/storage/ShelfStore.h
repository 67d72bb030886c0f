#pragma once

#include "core/storage/LayoutFile.h"
#include "core/storage/PersistedShelfState.h"

#include <QCollator>
#include <QDateTime>
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

namespace tuckbay {

// The single owner of the user's layout (shelves, assignments, settings), which it keeps in one JSON
// file, and of the latest picture of the menu bar (live items), which it does not keep.
// Main thread only. Change signals fire only when a value really changes, except liveItemsChanged and
// settingsChanged (see updateSettings()).
class ShelfStore final : public QObject {
    Q_OBJECT

public:
    struct RunningApp {
        qint32 pid = 0;
        std::optional<QImage> icon;
    };
    // By bundle identifier; reconciling looks up the application of every item discovery missed.
    using RunningApps = std::unordered_map<QString, RunningApp, RawIDHash>;
    using CachedIconProvider = std::function<std::optional<QImage>(const QString& rawID)>;
    using DateProvider = std::function<QDateTime()>;

    // Loads at once; no location means defaultStorageURL().
    ShelfStore(const std::optional<QString>& storageURL, bool includeStarterCustomShelves,
        DateProvider now = &QDateTime::currentDateTime,
        std::unique_ptr<FileOperations> fileOperations = std::make_unique<FileOperations>(),
        QObject* parent = nullptr);

    static QString defaultStorageURL();
    // Where the layout lives in a folder of per-user data such as $XDG_DATA_HOME.
    static QString layoutPathIn(const QString& dataFolder);

    const QList<Shelf>& shelves() const { return m_shelves; }
    const AssignmentMap& assignments() const { return m_assignments; }
    const AppSettings& settings() const { return m_settings; }
    const QList<LiveMenuBarItem>& liveItems() const { return m_liveItems; }
    const std::optional<QDateTime>& lastDiscoveryDate() const { return m_lastDiscoveryDate; }
    const std::optional<QString>& lastErrorMessage() const { return m_lastErrorMessage; }
    const QString& storageURL() const { return m_file.path(); }
    // What became of the user's file that they must be told (a layout set aside, a failed save), oldest
    // first, kept until the shelf shows them. A failure that a later success made untrue is withdrawn.
    const QStringList& pendingNotices() const { return m_pendingNotices; }
    QStringList takePendingNotices();

    // Writes the whole file atomically and durably; a failure sets lastErrorMessage, a success clears it.
    // Never writes over a file that could not be read or that a newer version wrote until a copy of it is
    // kept elsewhere, and never over one that the system failed to read until it has read it again.
    void save();
    void updateSettings(const std::function<void(AppSettings&)>& change);

    // The discovered items become the live ones: a caller that hands its list over spares a copy of it.
    void reconcile(QList<LiveMenuBarItem> discovered, const RunningApps& runningAppsByBundleID,
        const CachedIconProvider& cachedIconProvider = {});

    QList<LiveMenuBarItem> items(const QString& in, const QString& query, bool includeOffline) const;
    Shelf shelf(const StableItemID& item) const;
    std::optional<QString> alias(const StableItemID& item) const;
    // The shelf with that identifier, the live item with that raw identifier: none when there is none.
    const Shelf* shelfWithID(const QString& id) const;
    const LiveMenuBarItem* liveItem(const QString& rawID) const;
    bool hasAssignmentForBundle(const QString& bundleIdentifier) const;
    // The live Always Visible items the menu bar shows, and the live items on every other shelf; Always
    // Visible items that do not fit in the menu bar count as neither.
    int visibleItemCount() const;
    int tuckedItemCount() const;
    // Live items that the hiding in force keeps out of the menu bar whatever their shelf says, as the
    // menu bar engine reports them.
    const QSet<QString>& itemsThatCannotStay() const { return m_itemsThatCannotStay; }
    void setItemsThatCannotStay(const QSet<QString>& rawIDs);

    // Names and aliases are trimmed and cut to longestName (core/common/BoundedText.h).
    std::optional<Shelf> createCustomShelf(const QString& name, ShelfAccentColor accent);
    void renameShelf(const QString& id, const QString& to);
    void updateShelfAccent(const QString& id, ShelfAccentColor accent);
    void deleteCustomShelf(const QString& id);
    void moveCustomShelf(const QString& id, int direction);
    void toggleShelfLabels(const QString& id);
    void setShelfLabels(const QString& id, bool showLabels);
    void toggleShelfCollapse(const QString& id);
    void moveItem(const QString& rawID, const QString& toShelf);
    void setCustomAlias(const QString& rawID, const std::optional<QString>& alias);
    void removeOfflineAssignment(const QString& rawID);
    // The shortcut that opens the item's menu, or the shelf filtered to that shelf; none clears it.
    void setItemHotkey(const QString& rawID, const std::optional<KeyCombination>& hotkey);
    void setShelfHotkey(const QString& shelfID, const std::optional<KeyCombination>& hotkey);
    // Puts the item at `index` among the items the shelf lists (offline ones too), from whichever shelf it
    // is on, and numbers that shelf's order afresh.
    void placeItem(const QString& rawID, const QString& shelfID, qsizetype index);
    // The named items go onto the shelf in this order, ahead of its other items, which keep theirs.
    void arrangeShelf(const QString& shelfID, const QStringList& rawIDs);

    // The shelves and every item's shelf, order and alias: what an edit changes and an undo takes back.
    struct Arrangement {
        QList<Shelf> shelves;
        AssignmentMap assignments;
    };
    Arrangement arrangement() const { return { m_shelves, m_assignments }; }
    // Puts back these shelves and, of the assignments, the ones named (none: the item had none), in one
    // save. How each shelf is shown (collapsed, labels) stays as it is now: that is no edit of the layout.
    void restore(
        QList<Shelf> shelves, const std::map<QString, std::optional<SavedItemAssignment>>& assignments);

signals:
    void shelvesChanged();
    void assignmentsChanged();
    void settingsChanged();
    void liveItemsChanged();
    void lastDiscoveryDateChanged();
    void lastErrorMessageChanged();
    void pendingNoticesChanged();
    void itemsThatCannotStayChanged();

private:
    void load(bool includeStarterCustomShelves);
    // Takes the layout in the file when it can; otherwise notes why not and leaves the store as it is.
    bool readLayout();
    void takeLayout(PersistedShelfState state, const QByteArray& bytes);
    void applyDefaults(bool includeStarterCustomShelves);
    bool readAgain();
    bool protectPreviousFile();
    bool setAsideUnreadableFile();
    bool keepNewerFile();
    void reportReadFailure();
    void reportWriteFailure(const LayoutFile::WriteFailure& failure);
    void reportSaveFailure(const QString& description);
    void reportFailure(const QString& message, const QString& notice);
    void withdrawFailureNotice();
    void postNotice(const QString& notice);
    QString timestamp() const;

    void setShelves(QList<Shelf> shelves);
    bool putAssignment(const QString& rawID, const SavedItemAssignment& assignment);
    std::optional<SavedItemAssignment> assignmentFor(const QString& rawID) const;
    void setLastErrorMessage(const std::optional<QString>& message);

    qsizetype shelfIndex(const QString& id) const;
    bool hasShelf(const QString& id) const { return shelfIndex(id) >= 0; }
    QString destinationShelfID() const;
    qint64 nextSortOrder(const QString& in) const;
    std::vector<const SavedItemAssignment*> assignmentsOf(const QList<LiveMenuBarItem>& items) const;
    struct Kept {
        QList<LiveMenuBarItem> items;
        std::vector<const SavedItemAssignment*> assignments; // each item's
    };
    // `found`: the assignments of the discovered items, sorted by address and each once.
    Kept keptItems(const std::vector<const SavedItemAssignment*>& found,
        const RunningApps& runningAppsByBundleID, const CachedIconProvider& cachedIconProvider) const;
    void editCustomShelf(const QString& id, const std::function<void(Shelf&)>& edit);
    void editShelf(const QString& id, const std::function<void(Shelf&)>& edit);

    // What listing needs of every live item and offline assignment, gathered once per change of the
    // store: a shelf panel lists every shelf at once, and the badge asks for the counts every few seconds.
    struct Listing {
        struct Entry {
            const LiveMenuBarItem* item;
            qint64 sortKey;
            QString displayName;
        };
        // Where items show: a live item on a shelf that exists, an offline one under the shelf it names.
        struct ShelfEntries {
            std::vector<Entry> live; // in liveItems order
            std::vector<Entry> offline;
        };
        std::unordered_map<QString, ShelfEntries> byShelf; // its values stay where they are as it grows
        std::deque<LiveMenuBarItem> offlineItems; // assignments whose item is not live
        // No default member initialisers, which clang cannot use for an optional inside the class; a
        // value-initialised Listing starts at zero.
        int visibleCount;
        int tuckedCount;
    };
    const Listing& listing() const;

    // A file in the layout's place written by a newer version, whose unknown fields a save would drop.
    struct NewerFile {
        qint64 schemaVersion;
        QByteArray bytes;
    };

    DateProvider m_now;
    LayoutFile m_file;
    // Why the file in the layout's place could not be read, while it has not been moved aside yet.
    std::optional<QString> m_unreadableProblem;
    // The error of the system that kept the file from being read (input/output, memory, permission): the
    // file may well be the user's layout, so nothing is saved over it until it has been read again.
    std::optional<QString> m_readFailure;
    // The pending notice of the latest failure, withdrawn when a later success makes it untrue.
    std::optional<QString> m_failureNotice;
    std::optional<NewerFile> m_newerFile;
    QStringList m_pendingNotices;
    QList<Shelf> m_shelves;
    AssignmentMap m_assignments;
    AppSettings m_settings;
    QList<LiveMenuBarItem> m_liveItems;
    // The assignment stored under each live item's raw identifier, or none: a receiver of
    // assignmentsChanged may remove one while reconciling. Only assignments of items that are not live are
    // removed otherwise, so these stay valid.
    std::vector<const SavedItemAssignment*> m_liveAssignments;
    std::optional<QDateTime> m_lastDiscoveryDate;
    std::optional<QString> m_lastErrorMessage;
    QSet<QString> m_itemsThatCannotStay;
    QCollator m_nameCollator;
    mutable std::optional<Listing> m_listing; // none until asked for after a change
};

} // namespace tuckbay
