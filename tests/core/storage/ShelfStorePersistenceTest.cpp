#include "core/storage/StoreFixture.h"

#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

class ShelfStorePersistence : public StoreFixture { };

} // namespace

TEST_F(ShelfStorePersistence, FirstLaunchStartsFromTheDefaultsAndWritesThem)
{
    const auto store = openStore();
    EXPECT_EQ(
        shelfIDs(store->shelves()), QStringList({ "always-visible", "hidden", "ai-agents", "utilities" }));
    EXPECT_TRUE(store->assignments().empty());
    EXPECT_EQ(store->settings(), AppSettings());
    EXPECT_FALSE(store->lastErrorMessage());
    EXPECT_TRUE(store->liveItems().isEmpty());
    EXPECT_EQ(schemaVersionIn(fileBytes()), PersistedShelfState::currentSchemaVersion);

    forgetFile();
    EXPECT_EQ(shelfIDs(openStore(false)->shelves()), QStringList({ "always-visible", "hidden" }));
}

TEST_F(ShelfStorePersistence, FileIsPrettyPrintedWithSortedKeys)
{
    auto store = openStore();
    store->reconcile({ liveItem("com.zeta", "z", "Zeta"), liveItem("com.alpha", "a", "Alpha") }, {});
    const QByteArray bytes = fileBytes();
    EXPECT_GT(bytes.count('\n'), 20);
    const auto position = [&](const char* text) { return bytes.indexOf(text); };
    EXPECT_LT(position("\"assignments\""), position("\"schemaVersion\""));
    EXPECT_LT(position("\"schemaVersion\""), position("\"settings\""));
    EXPECT_LT(position("\"settings\""), position("\"shelves\""));
    EXPECT_LT(position("\"com.alpha::a\""), position("\"com.zeta::z\""));
    EXPECT_LT(position("\"bundleIdentifier\""), position("\"lastKnownAppName\""));
}

TEST_F(ShelfStorePersistence, ReloadsEverythingItSaved)
{
    auto store = openStore();
    store->reconcile({ liveItem("com.example.notes", "main", "Notes") }, {});
    const auto shelf = store->createCustomShelf("Dev", ShelfAccentColor::sky);
    store->moveItem("com.example.notes::main", shelf->id);
    store->setCustomAlias("com.example.notes::main", "Jottings");
    store->updateSettings(
        [](AppSettings& settings) { settings.labeledLayout = LabeledShelfLayout::iconGrid; });

    const auto reloaded = openStore();
    EXPECT_EQ(reloaded->shelves(), store->shelves());
    EXPECT_EQ(reloaded->assignments(), store->assignments());
    EXPECT_EQ(reloaded->settings(), store->settings());
}

TEST_F(ShelfStorePersistence, SchemaVersionsMigrateOnlyVersionOne)
{
    const struct {
        const char* fixture;
        MenuBarHidingStrategy strategy;
        bool rewritten;
    } cases[] = {
        { "v1-spacer-barrier.json", MenuBarHidingStrategy::nativeMacOS27, true },
        { "v1-catalog-only.json", MenuBarHidingStrategy::catalogOnly, true },
        { "v2.json", MenuBarHidingStrategy::spacerBarrier, false },
        { "v3.json", MenuBarHidingStrategy::catalogOnly, false },
        { "v4-future.json", MenuBarHidingStrategy::catalogOnly, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        copyLayout(c.fixture);
        const QByteArray before = fileBytes();
        const auto store = openStore();
        EXPECT_EQ(store->settings().hidingStrategy, c.strategy);
        EXPECT_EQ(store->settings().newItemDestination, NewItemDestination::hidden);
        EXPECT_EQ(store->assignments().at("com.example.notes::main").sortOrder, 9007199254740993);
        EXPECT_EQ(store->assignments().at("com.example.cloudsync::sync").customAlias, "Sync");
        EXPECT_EQ(fileBytes() != before, c.rewritten);
        EXPECT_EQ(schemaVersionIn(fileBytes()),
            c.rewritten ? PersistedShelfState::currentSchemaVersion : schemaVersionIn(before));
    }
}

TEST_F(ShelfStorePersistence, RulesHotkeysAndRevealSettingsOfAVersionThreeFileAreRead)
{
    copyLayout("v3.json");
    const auto store = openStore();
    const SavedItemAssignment& notes = store->assignments().at("com.example.notes::main");
    ASSERT_TRUE(notes.rule);
    EXPECT_EQ(notes.rule->match, RuleMatch::any);
    ASSERT_EQ(notes.rule->conditions.size(), 3);
    EXPECT_EQ(notes.rule->conditions[0].interfaceName, "utun3");
    EXPECT_EQ(notes.rule->conditions[1].command, QStringList({ "/usr/bin/pgrep", "-x", "Backup" }));
    EXPECT_EQ(notes.rule->conditions[1].intervalSeconds, 10) << "5 s is below the shortest interval";
    EXPECT_EQ(notes.rule->conditions[2].startMinute, 22 * 60);
    const SavedItemAssignment& sync = store->assignments().at("com.example.cloudsync::sync");
    EXPECT_TRUE(sync.alwaysHidden);
    EXPECT_EQ(sync.hotkey, (KeyCombination { 1, 0x0300 }));
    EXPECT_FALSE(notes.alwaysHidden || notes.hotkey);
    EXPECT_EQ(store->shelfWithID("dev")->hotkey, (KeyCombination { 2, 0x0900 }));
    EXPECT_TRUE(store->settings().revealOnHover);
    EXPECT_EQ(store->settings().revealHoverDelay, 0.25);
    EXPECT_FALSE(store->settings().revealOnClick);
    EXPECT_EQ(store->settings().revealHideDelay, AppSettings().revealHideDelay);
    EXPECT_EQ(store->settings().shelfHotkey, (KeyCombination { 49, 0x1000 }));
}

TEST_F(ShelfStorePersistence, BuiltInShelvesAreEnsuredByIdentifier)
{
    const struct {
        const char* fixture;
        QStringList shelves;
    } cases[] = {
        { "missing-hidden-shelf.json", { "dev", "hidden", "always-visible" } },
        { "empty-shelf-list.json", { "always-visible", "hidden" } },
        { "renamed-always-visible.json", { "always-visible", "hidden" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        copyLayout(c.fixture);
        const auto store = openStore();
        EXPECT_EQ(shelfIDs(store->shelves()), c.shelves);
        EXPECT_EQ(store->settings().newItemDestination, NewItemDestination::hidden);
    }
    EXPECT_EQ(openStore()->shelves().first().name, "Pinned");
    EXPECT_EQ(openStore()->shelves().first().accent, ShelfAccentColor::rose);
}

TEST_F(ShelfStorePersistence, UnreadableFileIsSetAsideBeforeTheDefaultsAreSaved)
{
    const char* fixtures[] = { "broken-not-json.json", "broken-truncated.json",
        "broken-shelf-without-accent.json", "broken-unknown-kind.json", "broken-no-settings.json",
        "broken-sort-order-string.json", "broken-unknown-layout.json", "broken-array-root.json" };
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        QDir(QFileInfo(path()).absolutePath()).removeRecursively();
        copyLayout(fixture);
        const QByteArray original = fileBytes();

        const auto store = openStore();
        EXPECT_EQ(shelfIDs(store->shelves()),
            QStringList({ "always-visible", "hidden", "ai-agents", "utilities" }));
        EXPECT_TRUE(store->assignments().empty());
        EXPECT_EQ(schemaVersionIn(fileBytes()), PersistedShelfState::currentSchemaVersion);

        QFile kept(path() + ".unreadable-20261215-093000");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), original);
    }
}

TEST_F(ShelfStorePersistence, SettingAsideNeverReplacesAnEarlierCopy)
{
    copyLayout("broken-not-json.json");
    openStore();
    copyLayout("broken-truncated.json");
    openStore();
    const QStringList kept
        = QDir(QFileInfo(path()).absolutePath()).entryList({ "shelves.json.unreadable-*" });
    EXPECT_EQ(kept,
        QStringList(
            { "shelves.json.unreadable-20261215-093000", "shelves.json.unreadable-20261215-093000-2" }));
}

TEST(ShelfStoreSaveFailure, ReportsThePlatformErrorAndKeepsTheChangeInMemory)
{
    QTemporaryDir folder;
    QFile blocker(folder.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // /proc/self refuses new files even to root, so the check holds however the tests run.
    for (const QString& location :
        { QStringLiteral("/proc/self/shelves.json"), folder.filePath("not-a-folder/shelves.json") }) {
        SCOPED_TRACE(qPrintable(location));
        ShelfStore store(location, true);
        ASSERT_TRUE(store.lastErrorMessage());
        EXPECT_TRUE(store.lastErrorMessage()->startsWith("Failed to save shelf layout: "));
        EXPECT_GT(store.lastErrorMessage()->size(), QStringLiteral("Failed to save shelf layout: ").size());

        store.renameShelf("ai-agents", "Agents");
        EXPECT_EQ(store.shelves()[2].name, "Agents");
        EXPECT_FALSE(QFile::exists(location));
    }
}

TEST_F(ShelfStorePersistence, UpdateSettingsAlwaysNotifiesOnceAndSaves)
{
    auto store = openStore();
    QSignalSpy settingsChanged(store.get(), &ShelfStore::settingsChanged);
    forgetFile();
    store->updateSettings([](AppSettings&) {});
    EXPECT_EQ(settingsChanged.count(), 1);
    EXPECT_TRUE(fileWritten());

    store->updateSettings([](AppSettings& settings) {
        settings.showSystemItems = true;
        settings.popoverWidth = 440;
    });
    EXPECT_EQ(settingsChanged.count(), 2);
    EXPECT_TRUE(openStore()->settings().showSystemItems);
}

TEST_F(ShelfStorePersistence, ChangeSignalsFireOnlyOnRealChange)
{
    auto store = openStore();
    QSignalSpy shelvesChanged(store.get(), &ShelfStore::shelvesChanged);
    QSignalSpy liveItemsChanged(store.get(), &ShelfStore::liveItemsChanged);

    forgetFile();
    store->setShelfLabels("hidden", true); // already shown: saved, but nothing changed
    EXPECT_TRUE(fileWritten());
    EXPECT_EQ(shelvesChanged.count(), 0);
    store->setShelfLabels("hidden", false);
    EXPECT_EQ(shelvesChanged.count(), 1);

    store->reconcile({}, {});
    store->reconcile({}, {});
    EXPECT_EQ(liveItemsChanged.count(), 2);
}

TEST(ShelfStoreLocation, DefaultFileLivesInTheApplicationSupportFolder)
{
    EXPECT_TRUE(ShelfStore::defaultStorageURL().endsWith("/Tuckbay/shelves.json"));
    EXPECT_TRUE(QDir::isAbsolutePath(ShelfStore::defaultStorageURL()));
}
