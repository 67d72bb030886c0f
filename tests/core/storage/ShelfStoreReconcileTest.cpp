#include "core/storage/StoreFixture.h"

#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

class ShelfStoreReconcile : public StoreFixture {
protected:
    void SetUp() override
    {
        store = openStore();
        store->updateSettings(
            [](AppSettings& settings) { settings.newItemDestination = NewItemDestination::hidden; });
    }

    QImage image(QColor colour)
    {
        QImage result(4, 4, QImage::Format_ARGB32);
        result.fill(colour);
        return result;
    }

    std::unique_ptr<ShelfStore> store;
};

} // namespace

TEST_F(ShelfStoreReconcile, NewItemsLandOnTheDestinationInDiscoveryOrder)
{
    store->reconcile({ liveItem("com.b", "x", "Bee"), liveItem("com.a", "y", "Ay") }, {});
    const auto& assignments = store->assignments();
    EXPECT_EQ(assignments.at("com.b::x").shelfID, "hidden");
    EXPECT_EQ(assignments.at("com.b::x").sortOrder, 0);
    EXPECT_EQ(assignments.at("com.a::y").sortOrder, 1);
    EXPECT_EQ(assignments.at("com.a::y").lastKnownAppName, "Ay");
    EXPECT_EQ(assignments.at("com.a::y").bundleIdentifier, "com.a");
    EXPECT_FALSE(assignments.at("com.a::y").customAlias);
    EXPECT_EQ(openStore()->assignments(), assignments);
}

TEST_F(ShelfStoreReconcile, RenamedApplicationUpdatesTheSavedName)
{
    store->reconcile({ liveItem("com.a", "k", "Old Name") }, {});
    forgetFile();
    store->reconcile({ liveItem("com.a", "k", "New Name") }, {});
    EXPECT_EQ(store->assignments().at("com.a::k").lastKnownAppName, "New Name");
    EXPECT_TRUE(fileWritten());
}

TEST_F(ShelfStoreReconcile, AssignmentOnAMissingShelfMovesToHiddenKeepingItsOrder)
{
    writeLayout(R"({"schemaVersion": 2, "settings": {"newItemDestination": "hidden"},
        "shelves": [{"id": "always-visible", "name": "Always Visible", "kind": "alwaysVisible", "showLabels": false, "isCollapsed": false, "accent": "blue"},
                    {"id": "hidden", "name": "Hidden", "kind": "hidden", "showLabels": true, "isCollapsed": false, "accent": "slate"}],
        "assignments": {"com.a::k": {"id": {"bundleIdentifier": "com.a", "itemKey": "k"}, "shelfID": "gone",
            "sortOrder": 7, "customAlias": "Mine", "lastKnownAppName": "A", "bundleIdentifier": "com.a"}}})");
    store = openStore();
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.new", "n", "New") }, {});
    const SavedItemAssignment& moved = store->assignments().at("com.a::k");
    EXPECT_EQ(moved.shelfID, "hidden");
    EXPECT_EQ(moved.sortOrder, 7);
    EXPECT_EQ(moved.customAlias, "Mine");
    // A new item found after the repair goes behind it.
    EXPECT_EQ(store->assignments().at("com.new::n").sortOrder, 8);
}

TEST_F(ShelfStoreReconcile, PassWithNothingNewUpdatesLiveItemsButWritesNothing)
{
    store->reconcile({ liveItem("com.a", "k", "A") }, {});
    forgetFile();
    QSignalSpy liveChanged(store.get(), &ShelfStore::liveItemsChanged);
    QSignalSpy assignmentsChanged(store.get(), &ShelfStore::assignmentsChanged);
    now = now.addSecs(5);
    store->reconcile({ liveItem("com.a", "k", "A") }, {});
    EXPECT_EQ(liveChanged.count(), 1);
    EXPECT_EQ(assignmentsChanged.count(), 0);
    EXPECT_EQ(store->lastDiscoveryDate(), now);
    EXPECT_FALSE(fileWritten());
}

TEST_F(ShelfStoreReconcile, RunningApplicationKeepsItsUndiscoveredItems)
{
    LiveMenuBarItem withElement = liveItem("com.a", "k", "A", 410);
    withElement.axElementBox = std::make_shared<AXElementBox>(std::make_shared<AXElementHandle>());
    withElement.icon = image(Qt::red);
    withElement.axTitle = "Battery";
    withElement.isSystemItem = true;
    withElement.itemIndexInApp = 2;
    LiveMenuBarItem withIcon = liveItem("com.b", "k", "B", 420);
    withIcon.icon = image(Qt::cyan);
    store->reconcile({ withElement, withIcon }, {});

    const ShelfStore::RunningApps running { { "com.a", { 410, image(Qt::blue) } },
        { "com.b", { 420, image(Qt::green) } } };
    const QImage captured = image(Qt::yellow);
    store->reconcile({}, running, [&](const QString& rawID) -> std::optional<QImage> {
        return rawID == "com.b::k" ? std::optional(captured) : std::nullopt;
    });

    ASSERT_EQ(ids(store->liveItems()), QStringList({ "com.a::k", "com.b::k" }));
    const LiveMenuBarItem& kept = store->liveItems()[0];
    EXPECT_TRUE(kept.isOnline);
    EXPECT_EQ(kept.pid, 410);
    EXPECT_EQ(kept.axElementBox, withElement.axElementBox);
    EXPECT_EQ(kept.icon, withElement.icon);
    EXPECT_EQ(kept.frame, QRectF());
    // Nothing says the item still has that title, index or system role while it is out of the menu bar.
    EXPECT_EQ(kept.axTitle, std::nullopt);
    EXPECT_FALSE(kept.isSystemItem);
    EXPECT_EQ(kept.itemIndexInApp, 0);
    // A captured icon is newer than the one the last pass saw.
    EXPECT_EQ(store->liveItems()[1].icon, captured);
    EXPECT_FALSE(store->liveItems()[1].axElementBox);

    // Kept again: the element carries over from the kept copy, but never to another process of the same
    // identity; then the application quits.
    store->reconcile({}, running);
    EXPECT_EQ(store->liveItems()[0].axElementBox, withElement.axElementBox);
    store->reconcile({}, { { "com.a", { 411, std::nullopt } }, { "com.b", { 420, std::nullopt } } });
    EXPECT_EQ(store->liveItems()[0].pid, 411);
    EXPECT_FALSE(store->liveItems()[0].axElementBox);
    store->reconcile({}, { { "com.b", { 420, std::nullopt } } });
    EXPECT_EQ(ids(store->liveItems()), QStringList({ "com.b::k" }));
}

TEST_F(ShelfStoreReconcile, KeptItemWithoutHistoryTakesTheApplicationIcon)
{
    store->reconcile({ liveItem("com.a", "k", "A") }, {});
    store->reconcile({}, {});
    store->reconcile({}, { { "com.a", { 5, image(Qt::blue) } } });
    ASSERT_EQ(store->liveItems().size(), 1);
    EXPECT_EQ(store->liveItems()[0].icon, image(Qt::blue));
    EXPECT_FALSE(store->liveItems()[0].axElementBox);
}

TEST_F(ShelfStoreReconcile, EmptyRunningMapGivesExactlyTheDiscoveredItems)
{
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, {});
    store->reconcile({ liveItem("com.b", "k", "B") }, {});
    EXPECT_EQ(ids(store->liveItems()), QStringList({ "com.b::k" }));
}

TEST_F(ShelfStoreReconcile, TwoProcessesWithTheSameItemDoNotBreakTheIndex)
{
    store->reconcile({ liveItem("com.a", "k", "A", 1), liveItem("com.a", "k", "A", 2) }, {});
    // Both are where their one assignment says.
    EXPECT_EQ(store->visibleItemCount(), 0);
    EXPECT_EQ(store->tuckedItemCount(), 2);
    store->moveItem("com.a::k", "always-visible");
    EXPECT_EQ(store->visibleItemCount(), 2);
    EXPECT_EQ(store->tuckedItemCount(), 0);
    store->reconcile({}, { { "com.a", { 2, std::nullopt } } });
    EXPECT_EQ(ids(store->liveItems()), QStringList({ "com.a::k" }));
}
