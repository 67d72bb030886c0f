/*
 * Checks which items a shelf lists and in what order, how a search narrows and ranks them, and how
 * the counts of visible and tucked items follow. Items reach a shelf in two ways: place()
 * reconciles them as live and moves them one by one, or a layout is written as JSON and the store
 * opened again to read it. Listing joins live items with saved assignments, so a reconcile decides
 * what is online while the assignments decide shelf, order and alias.
 */
#include "core/storage/StoreFixture.h"

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

class ShelfStoreListing : public StoreFixture {
protected:
    void SetUp() override { store = openStore(false); }

    // Assigns in the given order, so earlier items get smaller sort orders.
    void place(const QList<LiveMenuBarItem>& items, const QString& shelfID)
    {
        // reconcile takes the full list of live items, so those already live are passed again;
        // left out, they would go offline.
        QList<LiveMenuBarItem> live = store->liveItems();
        live += items;
        store->reconcile(live, {});
        for (const LiveMenuBarItem& item : items)
            store->moveItem(item.id(), shelfID);
    }

    std::unique_ptr<ShelfStore> store;
};

} // namespace

TEST_F(ShelfStoreListing, ItemsOfAMissingShelfListOnHiddenWhileLiveAndNowhereOffline)
{
    // The assignment names a shelf that the list of shelves lacks, so the layout is written by
    // hand.
    writeLayout(R"({"schemaVersion": 2, "settings": {},
        "shelves": [],
        "assignments": {"com.a::k": {"id": {"bundleIdentifier": "com.a", "itemKey": "k"}, "shelfID": "gone",
            "sortOrder": 0, "lastKnownAppName": "A", "bundleIdentifier": "com.a"}}})");
    store = openStore();
    // Listing reads live items without reconciling them onto a shelf first.
    store->reconcile({}, { { "com.a", { 1, std::nullopt } } });
    // With com.a named in the second argument the item lists on hidden, although looking up its
    // shelf gives the destination, always-visible. The two fall back differently.
    EXPECT_EQ(ids(store->items("hidden", "", true)), QStringList({ "com.a::k" }));
    EXPECT_EQ(store->shelf({ "com.a", "k" }).id, "always-visible");

    store->reconcile({}, {});
    for (const Shelf& shelf : store->shelves())
        EXPECT_TRUE(store->items(shelf.id, "", true).isEmpty()) << qPrintable(shelf.id);
    // With com.a gone no existing shelf lists it, but the assignment is kept and still answers to
    // the saved shelf identifier.
    EXPECT_EQ(ids(store->items("gone", "", true)), QStringList({ "com.a::k" }));
}

TEST_F(ShelfStoreListing, OfflineItemsAreListedOnlyWhenAskedAndNeverTwice)
{
    place({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, "hidden");
    store->reconcile({ liveItem("com.a", "k", "A") }, {});
    EXPECT_EQ(ids(store->items("hidden", "", false)), QStringList({ "com.a::k" }));
    const auto all = store->items("hidden", "", true);
    ASSERT_EQ(ids(all), QStringList({ "com.a::k", "com.b::k" }));
    EXPECT_TRUE(all[0].isOnline);
    // Built from the saved assignment: the name is the last one known, and there is no process or
    // element behind it.
    const LiveMenuBarItem& offline = all[1];
    EXPECT_FALSE(offline.isOnline);
    EXPECT_EQ(offline.pid, 0);
    EXPECT_EQ(offline.appName, "B");
    EXPECT_FALSE(offline.axElementBox);

    // Two processes reporting one item count once when telling which are offline.
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.a", "k", "A") }, {});
    EXPECT_EQ(ids(store->items("hidden", "", true)), QStringList({ "com.a::k", "com.a::k", "com.b::k" }));
}

TEST_F(ShelfStoreListing, LiveItemsWithoutAnAssignmentListLastOnTheDestination)
{
    place({ liveItem("com.z", "k", "Zebra"), liveItem("com.y", "k", "Yak") }, "always-visible");
    ASSERT_TRUE(reconcileForgetting(*store,
        store->liveItems() + QList { liveItem("com.b", "k", "Bee"), liveItem("com.a", "k", "Aardvark") },
        { "com.b::k", "com.a::k" }));
    // Names that sort first show that the missing sort order, not the name, puts them at the end.
    for (const bool includeOffline : { false, true }) {
        // Zebra and Yak keep the order they were placed in. Aardvark and Bee have no sort order,
        // so they follow, and between themselves the name decides.
        EXPECT_EQ(ids(store->items("always-visible", "", includeOffline)),
            QStringList({ "com.z::k", "com.y::k", "com.a::k", "com.b::k" }))
            << includeOffline;
    }
    EXPECT_TRUE(store->items("hidden", "", true).isEmpty());
}

TEST_F(ShelfStoreListing, EqualSortOrdersFallBackToCaseInsensitiveNames)
{
    writeLayout(R"({"schemaVersion": 2, "settings": {}, "shelves": [],
        "assignments": {
          "com.1::k": {"id": {"bundleIdentifier": "com.1", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": 3, "lastKnownAppName": "banana", "bundleIdentifier": "com.1"},
          "com.2::k": {"id": {"bundleIdentifier": "com.2", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": 3, "lastKnownAppName": "Apple", "bundleIdentifier": "com.2"},
          "com.3::k": {"id": {"bundleIdentifier": "com.3", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": 3, "lastKnownAppName": "Cherry", "customAlias": "   ", "bundleIdentifier": "com.3"},
          "com.4::k": {"id": {"bundleIdentifier": "com.4", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": 1, "lastKnownAppName": "Zebra", "bundleIdentifier": "com.4"},
          "com.5::k": {"id": {"bundleIdentifier": "com.5", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": 3, "lastKnownAppName": "Zulu", "customAlias": " aardvark", "bundleIdentifier": "com.5"}}})");
    store = openStore();
    // com.4 leads with sort order 1. The others share 3 and go by the shown name: aardvark with
    // its space trimmed, Apple, banana, and Cherry, whose blank alias counts as none. Comparing
    // case would put banana after Cherry.
    EXPECT_EQ(ids(store->items("hidden", "", true)),
        QStringList({ "com.4::k", "com.5::k", "com.2::k", "com.1::k", "com.3::k" }));
}

TEST_F(ShelfStoreListing, SearchMatchesNameApplicationOrBundleIgnoringCase)
{
    place({ liveItem("com.example.cloudsync", "sync", "Cloudsync"),
              liveItem("org.tools.meter", "cpu", "Meter") },
        "hidden");
    store->setCustomAlias("org.tools.meter::cpu", "Processor");
    store->setCustomAlias("com.example.cloudsync::sync", "  \n ");
    // Queries are trimmed first, so one of spaces and line breaks alone is the same as none and
    // lists everything.
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        { "  CLOUD \n", { "com.example.cloudsync::sync" } },
        { " \n\t ", { "com.example.cloudsync::sync", "org.tools.meter::cpu" } },
        { "", { "com.example.cloudsync::sync", "org.tools.meter::cpu" } },
        { "proc", { "org.tools.meter::cpu" } },
        { "meter", { "org.tools.meter::cpu" } },
        { "ORG.TOOLS", { "org.tools.meter::cpu" } },
        { "example.cloud", { "com.example.cloudsync::sync" } },
        { "nothing", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(store->items("hidden", c.query, true)), c.expected) << c.query;
}

TEST_F(ShelfStoreListing, CountersSplitLiveItemsAtTheAlwaysVisibleShelf)
{
    place(
        { liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B"), liveItem("com.c", "k", "C") }, "hidden");
    store->moveItem("com.b::k", "always-visible");
    EXPECT_EQ(store->visibleItemCount(), 1);
    EXPECT_EQ(store->tuckedItemCount(), 2);
}

// An Always Visible item that a full menu bar leaves out is neither visible nor tucked away.
TEST_F(ShelfStoreListing, TheVisibleCountLeavesOutAlwaysVisibleItemsTheMenuBarDoesNotShow)
{
    LiveMenuBarItem crowdedOut = liveItem("com.b", "k", "B");
    crowdedOut.frame.moveLeft(-40);
    // This item is live and assigned like com.a and differs in what the menu bar shows, so the
    // visible count can't come from the shelf alone.
    crowdedOut.isShownInMenuBar = false;
    place({ liveItem("com.a", "k", "A"), crowdedOut }, "always-visible");
    place({ liveItem("com.c", "k", "C") }, "hidden");
    EXPECT_EQ(ids(store->items("always-visible", "", false)), QStringList({ "com.a::k", "com.b::k" }));
    EXPECT_EQ(store->visibleItemCount(), 1);
    EXPECT_EQ(store->tuckedItemCount(), 1);
}

// Listing and the counters are gathered once per change; every kind of change must be seen. Each step
// reads first, so that a stale answer would be the one given.
TEST_F(ShelfStoreListing, ListingAndCountersFollowEveryChange)
{
    const LiveMenuBarItem a = liveItem("com.a", "k", "A");
    const LiveMenuBarItem b = liveItem("com.b", "k", "B");
    const LiveMenuBarItem c = liveItem("com.c", "k", "C");
    // The visible count is taken from the listing, as the items here are all shown. The tucked
    // count is given apart, as it also takes in items on a custom shelf, which the two listings
    // leave out.
    const auto expect = [&](const QStringList& visible, const QStringList& hidden, int tucked) {
        EXPECT_EQ(ids(store->items("always-visible", "", false)), visible);
        EXPECT_EQ(ids(store->items("hidden", "", false)), hidden);
        EXPECT_EQ(store->visibleItemCount(), visible.size());
        EXPECT_EQ(store->tuckedItemCount(), tucked);
    };
    expect({}, {}, 0);

    store->reconcile({ a, b, c }, {});
    expect({ "com.a::k", "com.b::k", "com.c::k" }, {}, 0);

    store->moveItem("com.b::k", "hidden");
    expect({ "com.a::k", "com.c::k" }, { "com.b::k" }, 1);

    const std::optional<Shelf> custom = store->createCustomShelf("Custom", ShelfAccentColor::rose);
    // On the custom shelf com.c is tucked but not on hidden, so two are tucked while hidden lists
    // one.
    store->moveItem("com.c::k", custom->id);
    expect({ "com.a::k" }, { "com.b::k" }, 2);
    // Deleting the shelf sends its item to hidden, after com.b, and the tucked count stays at two.
    store->deleteCustomShelf(custom->id);
    expect({ "com.a::k" }, { "com.b::k", "com.c::k" }, 2);

    // Searches before the alias exists, so that an answer kept from here would be caught below.
    EXPECT_EQ(ids(store->items("always-visible", "zed", false)), QStringList());
    store->setCustomAlias("com.a::k", "Zed");
    EXPECT_EQ(ids(store->items("always-visible", "zed", false)), QStringList({ "com.a::k" }));

    store->reconcile({}, {});
    expect({}, {}, 0);
    // Nothing is live now, but the assignments remain and list as offline until they are removed.
    EXPECT_EQ(ids(store->items("hidden", "", true)), QStringList({ "com.b::k", "com.c::k" }));
    store->removeOfflineAssignment("com.b::k");
    EXPECT_EQ(ids(store->items("hidden", "", true)), QStringList({ "com.c::k" }));

    // An item discovered again in the pass that forgot it lists on the destination, which a setting picks.
    const LiveMenuBarItem d = liveItem("com.d", "k", "D");
    ASSERT_TRUE(reconcileForgetting(*store, { a, c, d }, { "com.a::k" }));
    // com.d got an assignment and so comes first; com.a lost its own and is listed at the end of
    // the destination.
    expect({ "com.d::k", "com.a::k" }, { "com.c::k" }, 1);
    store->updateSettings(
        [](AppSettings& settings) { settings.newItemDestination = NewItemDestination::hidden; });
    // Only com.a follows the setting, as it has no assignment. com.d has one and stays.
    expect({ "com.d::k" }, { "com.c::k", "com.a::k" }, 2);
    store->moveItem("com.a::k", "always-visible");
    expect({ "com.d::k", "com.a::k" }, { "com.c::k" }, 1);
}

TEST_F(ShelfStoreListing, ShelfAndAliasLookups)
{
    place({ liveItem("com.a", "k", "A") }, "hidden");
    store->setCustomAlias("com.a::k", "Alias");
    EXPECT_EQ(store->shelf({ "com.a", "k" }).id, "hidden");
    EXPECT_EQ(store->alias({ "com.a", "k" }), "Alias");
    // Unknown items are on the destination shelf and have no alias.
    EXPECT_EQ(store->shelf({ "com.x", "k" }).id, "always-visible");
    EXPECT_EQ(store->alias({ "com.x", "k" }), std::nullopt);
}

// Names (and aliases) that begin with the text first, then those with a word that begins with it, then
// the rest, the bundle identifier among them; each kind in the shelf's own order.
TEST_F(ShelfStoreListing, SearchListsNameStartsThenWordStartsThenTheRest)
{
    place({ liveItem("com.markup.jotwell", "k", "Jotwell"), liveItem("com.b.formatter", "k", "Formatter"),
              liveItem("com.c.quick", "k", "Quick Mail"), liveItem("com.d.zed", "k", "Zed"),
              liveItem("com.e.textmate", "k", "TextMate"), liveItem("com.f.mailpost", "k", "Mailpost"),
              liveItem("com.g.mango", "k", "mango") },
        "hidden");
    store->setCustomAlias("com.d.zed::k", "Maple");
    // For ma, Maple, Mailpost and mango begin with it. Quick Mail and TextMate follow, as a
    // capital inside a name also starts a word. Jotwell matches only in its bundle identifier and
    // Formatter only inside a word, so they come last, in the order they were placed.
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        { "ma",
            { "com.d.zed::k", "com.f.mailpost::k", "com.g.mango::k", "com.c.quick::k", "com.e.textmate::k",
                "com.markup.jotwell::k", "com.b.formatter::k" } },
        { " MAIL", { "com.f.mailpost::k", "com.c.quick::k" } },
        { "ate", { "com.e.textmate::k" } },
        { "com.",
            { "com.markup.jotwell::k", "com.b.formatter::k", "com.c.quick::k", "com.d.zed::k",
                "com.e.textmate::k", "com.f.mailpost::k", "com.g.mango::k" } },
    };
    // The query com. is found only in bundle identifiers, so all seven items rank the same and
    // keep the shelf's order.
    for (const auto& c : cases)
        EXPECT_EQ(ids(store->items("hidden", c.query, false)), c.expected) << c.query;
}
