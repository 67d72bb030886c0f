/*
 * Exercises the edits a ShelfStore offers on shelves and on the items assigned to them, checking
 * the state in memory and, in many tests, what a second store reads back from the file. A test
 * usually reconciles a list of live items first, which gives them assignments, then edits by shelf
 * or item identifier and looks at the resulting order, names and marks. Tests that need a
 * particular layout write it and open the store again, since the one from SetUp is already loaded.
 * Where it matters whether an edit saves, forgetFile() comes just before the edit and
 * fileWritten() after it.
 */
#include "core/common/BoundedText.h"
#include "core/storage/StoreFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

// Gives each test a store of its own, opened on the fixture's starting layout, so edits made in
// one test are not seen by the next.
class ShelfStoreEditing : public StoreFixture {
protected:
    void SetUp() override { store = openStore(); }

    // In the starting layout 0 is always-visible, 1 hidden, 2 ai-agents and 3 utilities. Positions
    // shift when shelves are moved or deleted, and the index has to be in range.
    const Shelf& shelfAt(qsizetype index) const { return store->shelves()[index]; }

    // Assigning openStore() again builds the new store before the old one is destroyed, so
    // references taken from the old store must not be used afterwards.
    std::unique_ptr<ShelfStore> store;
};

} // namespace

TEST_F(ShelfStoreEditing, CreatesACustomShelfAtTheEnd)
{
    const auto shelf = store->createCustomShelf("  Dev tools \n", ShelfAccentColor::amber);
    ASSERT_TRUE(shelf);
    // Compares the whole shelf, so the returned value and the stored one have to agree in every
    // member, besides the new shelf being last.
    EXPECT_EQ(store->shelves().last(), *shelf);
    EXPECT_EQ(shelf->name, "Dev tools");
    EXPECT_EQ(shelf->kind, ShelfKind::custom);
    EXPECT_TRUE(shelf->showLabels);
    EXPECT_FALSE(shelf->isCollapsed);
    EXPECT_EQ(shelf->accent, ShelfAccentColor::amber);
    // The identifier has to be an upper-case UUID without braces. QUuid::toString() gives lower
    // case with braces by default, so its plain result would not match.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(shelf->id)
                    .hasMatch())
        << qPrintable(shelf->id);
    // Names need not be unique: a second shelf with the same name is created under another
    // identifier.
    EXPECT_NE(store->createCustomShelf("Dev tools", ShelfAccentColor::amber)->id, shelf->id);

    // The two creations above have already saved, so the file is forgotten first; otherwise their
    // writes would be taken for one by the refused call. The name below is only whitespace, which
    // leaves nothing after trimming.
    forgetFile();
    EXPECT_FALSE(store->createCustomShelf(" \t\n", ShelfAccentColor::sky));
    EXPECT_FALSE(fileWritten());
}

TEST_F(ShelfStoreEditing, BuiltInShelvesCannotBeRenamedRecolouredMovedOrDeleted)
{
    // A copy of the list, not a reference, so it still holds the old shelves when it is compared
    // after the edits.
    const QList<Shelf> before = store->shelves();
    for (const QString& id : { Shelf::alwaysVisibleID, Shelf::hiddenID }) {
        store->renameShelf(id, "Renamed");
        store->updateShelfAccent(id, ShelfAccentColor::rose);
        store->moveCustomShelf(id, 1);
        store->deleteCustomShelf(id);
    }
    EXPECT_EQ(store->shelves(), before);

    // Labels and collapsing apply to every shelf.
    store->toggleShelfCollapse("hidden");
    // A toggle turns the present value round, so finding both true afterwards also shows that
    // hidden started expanded and always-visible started without labels.
    store->toggleShelfLabels("always-visible");
    EXPECT_TRUE(shelfAt(1).isCollapsed);
    EXPECT_TRUE(shelfAt(0).showLabels);
}

TEST_F(ShelfStoreEditing, EditsCustomShelves)
{
    store->renameShelf("utilities", "  Tools ");
    store->updateShelfAccent("utilities", ShelfAccentColor::sky);
    // A name that is blank after trimming is ignored, so the shelf keeps "Tools" from the rename
    // above instead of ending up nameless.
    store->renameShelf("utilities", "   ");
    store->setShelfLabels("utilities", false);
    EXPECT_EQ(shelfAt(3).name, "Tools");
    EXPECT_EQ(shelfAt(3).accent, ShelfAccentColor::sky);
    EXPECT_FALSE(shelfAt(3).showLabels);
    EXPECT_EQ(openStore()->shelves(), store->shelves());
}

// The rows run on one store, so each starts from the order the last one left, and reordering them
// changes the expected lists. The first two push against the ends: ai-agents may not pass hidden,
// and utilities is already last. The next two swap the custom shelves and swap them back.
TEST_F(ShelfStoreEditing, MovesCustomShelvesOnlyBehindTheBuiltInOnes)
{
    const struct {
        const char* id;
        // Negative moves towards the front, positive towards the end. The smallest int is among
        // the rows because it has no positive counterpart, so negating it to get a distance would
        // overflow.
        int direction;
        QStringList expected;
    } cases[] = {
        { "ai-agents", -1, { "always-visible", "hidden", "ai-agents", "utilities" } },
        { "utilities", 1, { "always-visible", "hidden", "ai-agents", "utilities" } },
        { "ai-agents", 1, { "always-visible", "hidden", "utilities", "ai-agents" } },
        { "ai-agents", -1, { "always-visible", "hidden", "ai-agents", "utilities" } },
        { "ai-agents", std::numeric_limits<int>::min(),
            { "always-visible", "hidden", "ai-agents", "utilities" } },
        { "missing", 1, { "always-visible", "hidden", "ai-agents", "utilities" } },
    };
    for (const auto& c : cases) {
        store->moveCustomShelf(c.id, c.direction);
        EXPECT_EQ(shelfIDs(store->shelves()), c.expected) << c.id << " " << c.direction;
    }
}

TEST_F(ShelfStoreEditing, DeletingAShelfMovesItsItemsToTheEndOfHidden)
{
    // The two strings are filled in by one arg() call, which replaces both places of %1 and does
    // not search the inserted text for markers. The number then takes the remaining %3.
    const auto assignment = [](const char* key, const char* shelf, int order) {
        return QStringLiteral(R"("com.app::%1": {"id": {"bundleIdentifier": "com.app", "itemKey": "%1"},
            "shelfID": "%2", "sortOrder": %3, "lastKnownAppName": "App", "bundleIdentifier": "com.app"})")
            .arg(key, shelf)
            .arg(order);
    };
    // Only the custom shelf is in the file, yet two built-in shelves are expected below, so
    // opening the store has to add them. The dev items are listed out of order (20, 10, 30) to
    // show that their sort order counts and not their place in the file.
    writeLayout(QStringLiteral(R"({"schemaVersion": 2, "settings": {}, "shelves": [
        {"id": "dev", "name": "Dev", "kind": "custom", "showLabels": true, "isCollapsed": false, "accent": "sky"}],
        "assignments": {%1, %2, %3, %4}})")
                    .arg(assignment("a", "hidden", 4), assignment("b", "dev", 20), assignment("c", "dev", 10),
                        assignment("d", "dev", 30))
                    .toUtf8());
    store = openStore();

    store->deleteCustomShelf("dev");
    EXPECT_EQ(shelfIDs(store->shelves()), QStringList({ "always-visible", "hidden" }));
    const auto& assignments = store->assignments();
    // Hidden's largest order is 4, so the moved items continue at 5. They keep their order among
    // themselves: c had 10, b had 20 and d had 30, which become 5, 6 and 7.
    EXPECT_EQ(assignments.at("com.app::c").sortOrder, 5);
    EXPECT_EQ(assignments.at("com.app::b").sortOrder, 6);
    EXPECT_EQ(assignments.at("com.app::d").sortOrder, 7);
    for (const char* key : { "b", "c", "d" })
        EXPECT_EQ(assignments.at(QStringLiteral("com.app::") + key).shelfID, "hidden");
    EXPECT_EQ(openStore()->assignments(), assignments);
}

TEST_F(ShelfStoreEditing, MovesItems)
{
    store->reconcile({ liveItem("com.a", "k", "A") }, {});
    ASSERT_EQ(store->assignments().at("com.a::k").shelfID, "always-visible");

    // The three moves that follow change nothing and so must not save: the item is already on the
    // shelf, the shelf does not exist, and the item is unknown.
    forgetFile();
    store->moveItem("com.a::k", "always-visible");
    store->moveItem("com.a::k", "no-such-shelf");
    store->moveItem("com.unknown::k", "hidden");
    EXPECT_FALSE(fileWritten());

    // The alias is set before the move to show that moving keeps it.
    store->setCustomAlias("com.a::k", "Mine");
    store->moveItem("com.a::k", "utilities");
    const SavedItemAssignment& moved = store->assignments().at("com.a::k");
    EXPECT_EQ(moved.shelfID, "utilities");
    // Utilities has no items yet, and the first item on an empty shelf gets order 0.
    EXPECT_EQ(moved.sortOrder, 0);
    EXPECT_EQ(moved.customAlias, "Mine");
}

TEST_F(ShelfStoreEditing, MovingALiveItemWithoutAnAssignmentCreatesOne)
{
    store->reconcile({ liveItem("com.b", "k", "B") }, {});
    store->moveItem("com.b::k", "utilities");
    // After this, com.a is live but has no assignment, the situation in which a move has nothing
    // to update and has to build the record from the live item.
    ASSERT_TRUE(reconcileForgetting(
        *store, { liveItem("com.b", "k", "B"), liveItem("com.a", "k", "A") }, { "com.a::k" }));

    store->moveItem("com.a::k", "utilities");
    ASSERT_TRUE(store->assignments().contains("com.a::k"));
    // The order is 1 because com.b already holds 0 on utilities. The name and bundle identifier
    // come from the live item; the alias and the three marks at the end start unset.
    EXPECT_EQ(store->assignments().at("com.a::k"),
        (SavedItemAssignment { { "com.a", "k" }, "utilities", 1, std::nullopt, "A", "com.a", std::nullopt,
            std::nullopt, false }));
}

TEST_F(ShelfStoreEditing, AliasOnALiveItemWithoutAnAssignmentPlacesItBehindTheDestinationsItems)
{
    // Has to come before the reconcile, because new items are placed by the setting in force at
    // that moment. This puts com.b on hidden with order 0.
    store->updateSettings(
        [](AppSettings& settings) { settings.newItemDestination = NewItemDestination::hidden; });
    store->reconcile({ liveItem("com.b", "k", "B") }, {});
    ASSERT_TRUE(reconcileForgetting(*store,
        { liveItem("com.b", "k", "B"), liveItem("com.a", "k", "A"), liveItem("com.c", "k", "C") },
        { "com.a::k", "com.c::k" }));

    store->setCustomAlias("com.a::k", "  Mine ");
    // An alias that is no alias still places the item.
    store->setCustomAlias("com.c::k", "C");
    const auto& assignments = store->assignments();
    ASSERT_TRUE(assignments.contains("com.a::k") && assignments.contains("com.c::k"));
    EXPECT_EQ(assignments.at("com.a::k"),
        (SavedItemAssignment { { "com.a", "k" }, "hidden", 1, QStringLiteral("Mine"), "A", "com.a",
            std::nullopt, std::nullopt, false }));
    // "C" is the item's own name and so is not stored as an alias, but the call still creates the
    // record, with order 2 behind com.a.
    EXPECT_EQ(assignments.at("com.c::k"),
        (SavedItemAssignment {
            { "com.c", "k" }, "hidden", 2, std::nullopt, "C", "com.c", std::nullopt, std::nullopt, false }));
}

TEST_F(ShelfStoreEditing, AliasesAreCleanedAndDropWhenTheyEqualTheName)
{
    store->reconcile({ liveItem("com.a", "k", "Notes") }, {});
    const struct {
        std::optional<QString> alias;
        std::optional<QString> stored;
    } cases[] = {
        { QStringLiteral("  Jottings "), QStringLiteral("Jottings") },
        { QStringLiteral("Notes"), std::nullopt },
        { QStringLiteral("notes"), QStringLiteral("notes") },
        { QStringLiteral(" \n "), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    // All cases edit the same item, so each also shows that the earlier alias is replaced. "notes"
    // is kept beside the name "Notes", since the comparison minds case, and the blank alias after
    // it clears it again.
    for (const auto& c : cases) {
        store->setCustomAlias("com.a::k", c.alias);
        EXPECT_EQ(store->assignments().at("com.a::k").customAlias, c.stored)
            << qPrintable(c.alias.value_or("none"));
    }
    // Clearing an alias that is already clear still saves, unlike moving an item to the shelf it
    // is on.
    forgetFile();
    store->setCustomAlias("com.a::k", std::nullopt);
    EXPECT_TRUE(fileWritten());
    store->setCustomAlias("com.unknown::k", "X");
    EXPECT_FALSE(store->assignments().contains("com.unknown::k"));
}

// A pasted megabyte would otherwise go into every save.
TEST_F(ShelfStoreEditing, NamesAndAliasesAreCutToANamesLength)
{
    store->reconcile({ liveItem("com.a", "k", "Notes") }, {});
    // One unit short of the limit, so the emoji's first half is the last unit that fits. Keeping
    // exactly longestName units would leave a lone surrogate; the whole emoji has to go, and the
    // result is this string.
    const QString cut(longestName - 1, u'a');
    // An emoji, two code units, straddles the limit.
    const QString huge = cut + QStringLiteral("😀") + QString(1'000'000, u'b');
    // A name of exactly the limit has to survive whole, which catches a cut that is one unit too
    // early.
    const QString longest(longestName, u'c');
    store->setCustomAlias("com.a::k", huge);
    const auto created = store->createCustomShelf(huge, ShelfAccentColor::sky);
    ASSERT_TRUE(created);
    store->renameShelf("utilities", longest);

    const auto reopened = openStore();
    EXPECT_EQ(reopened->alias({ "com.a", "k" }), cut);
    EXPECT_EQ(reopened->shelfWithID(created->id)->name, cut);
    EXPECT_EQ(reopened->shelfWithID("utilities")->name, longest);
}

TEST_F(ShelfStoreEditing, ForgetsOnlyOfflineItems)
{
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, {});
    // Leaving com.b out makes it offline but keeps its assignment, so there is something to
    // forget. Com.a stays live, and its removal below has to be ignored.
    store->reconcile({ liveItem("com.a", "k", "A") }, {});
    store->removeOfflineAssignment("com.a::k");
    store->removeOfflineAssignment("com.b::k");
    EXPECT_TRUE(store->assignments().contains("com.a::k"));
    EXPECT_FALSE(store->assignments().contains("com.b::k"));

    // Removing an unknown item changes no assignment but is still expected to save.
    forgetFile();
    store->removeOfflineAssignment("com.nothing::k");
    EXPECT_TRUE(fileWritten());
}

TEST_F(ShelfStoreEditing, NextSortOrderFollowsNegativeOrders)
{
    writeLayout(R"({"schemaVersion": 2, "settings": {}, "shelves": [],
        "assignments": {
          "com.low::k": {"id": {"bundleIdentifier": "com.low", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": -5, "lastKnownAppName": "Low", "bundleIdentifier": "com.low"},
          "com.b::k": {"id": {"bundleIdentifier": "com.b", "itemKey": "k"}, "shelfID": "always-visible", "sortOrder": 0, "lastKnownAppName": "B", "bundleIdentifier": "com.b"}}})");
    store = openStore();
    store->moveItem("com.b::k", "hidden");
    // The next order is the shelf's largest plus one, here -5 + 1 = -4. Starting the search for
    // the largest from 0 or -1 would give a higher number.
    EXPECT_EQ(store->assignments().at("com.b::k").sortOrder, -4);
}

TEST_F(ShelfStoreEditing, SortOrdersSaturateAtTheLargestValue)
{
    // Hidden already holds 9223372036854775807, the largest qint64, so adding one would overflow,
    // which is undefined for signed integers. Items added behind it share the value instead.
    writeLayout(R"({"schemaVersion": 2, "settings": {}, "shelves": [],
        "assignments": {
          "com.top::k": {"id": {"bundleIdentifier": "com.top", "itemKey": "k"}, "shelfID": "hidden", "sortOrder": 9223372036854775807, "lastKnownAppName": "Top", "bundleIdentifier": "com.top"},
          "com.b::k": {"id": {"bundleIdentifier": "com.b", "itemKey": "k"}, "shelfID": "always-visible", "sortOrder": 0, "lastKnownAppName": "B", "bundleIdentifier": "com.b"}}})");
    store = openStore();
    store->moveItem("com.b::k", "hidden");
    EXPECT_EQ(store->assignments().at("com.b::k").sortOrder, std::numeric_limits<qint64>::max());
    store->updateSettings(
        [](AppSettings& settings) { settings.newItemDestination = NewItemDestination::hidden; });
    // A newly found item gets its order by another path than a moved one, and that path has to
    // stop at the limit too.
    store->reconcile({ liveItem("com.new", "k", "New") }, {});
    EXPECT_EQ(store->assignments().at("com.new::k").sortOrder, std::numeric_limits<qint64>::max());
    // The value has to come back exact. Passing through a double would round it to
    // 9223372036854775808, which no longer fits.
    EXPECT_EQ(openStore()->assignments().at("com.top::k").sortOrder, std::numeric_limits<qint64>::max());
}

TEST_F(ShelfStoreEditing, EachOperationNotifiesOnce)
{
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, {});
    store->moveItem("com.a::k", "utilities");
    store->moveItem("com.b::k", "utilities");
    // The spies are attached after the setup, so they count only the signals of the deletion. Two
    // items change shelf, yet one signal has to cover both.
    QSignalSpy shelves(store.get(), &ShelfStore::shelvesChanged);
    QSignalSpy assignments(store.get(), &ShelfStore::assignmentsChanged);
    store->deleteCustomShelf("utilities");
    EXPECT_EQ(shelves.count(), 1);
    EXPECT_EQ(assignments.count(), 1);
}

TEST_F(ShelfStoreEditing, PlacesItemsWhereTheyAreDropped)
{
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B"), liveItem("com.c", "k", "C"),
                         liveItem("com.d", "k", "D") },
        {});
    store->moveItem("com.d::k", "hidden");
    // Asks the store anew on each call, so it shows the order after the latest step.
    const auto alwaysVisible = [&] { return ids(store->items("always-visible", "", true)); };
    ASSERT_EQ(alwaysVisible(), QStringList({ "com.a::k", "com.b::k", "com.c::k" }));

    const struct {
        const char* rawID;
        const char* shelf;
        // Counts positions in the list without the moved item. Placing com.c at 2 in c, a, b first
        // leaves a, b and then gives a, b, c. An index past the end, such as 99, means the end.
        qsizetype index;
        QStringList alwaysVisible;
    } steps[] = {
        { "com.c::k", "always-visible", 0, { "com.c::k", "com.a::k", "com.b::k" } },
        { "com.c::k", "always-visible", 2, { "com.a::k", "com.b::k", "com.c::k" } },
        { "com.a::k", "always-visible", 99, { "com.b::k", "com.c::k", "com.a::k" } },
        { "com.d::k", "always-visible", 1, { "com.b::k", "com.d::k", "com.c::k", "com.a::k" } },
        { "com.b::k", "hidden", 0, { "com.d::k", "com.c::k", "com.a::k" } },
        { "com.unknown::k", "always-visible", 0, { "com.d::k", "com.c::k", "com.a::k" } },
        { "com.a::k", "no-such-shelf", 0, { "com.d::k", "com.c::k", "com.a::k" } },
    };
    // Steps build on one another, and the last two, with an unknown item and an unknown shelf,
    // leave the order as it was.
    for (const auto& step : steps) {
        store->placeItem(step.rawID, step.shelf, step.index);
        EXPECT_EQ(alwaysVisible(), step.alwaysVisible) << step.rawID << " to " << step.index;
    }
    EXPECT_EQ(ids(store->items("hidden", "", true)), QStringList({ "com.b::k" }));
    EXPECT_EQ(ids(openStore()->items("always-visible", "", true)), alwaysVisible());
}

TEST_F(ShelfStoreEditing, ArrangesAShelfAheadOfTheItemsNotNamed)
{
    store->reconcile(
        { liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B"), liveItem("com.c", "k", "C") }, {});
    // Unknown identifiers are skipped and a repeated one counts where it first appears, so this
    // reads as c, a. Com.b is not named and follows behind them.
    store->arrangeShelf("always-visible", { "com.c::k", "com.unknown::k", "com.a::k", "com.c::k" });
    EXPECT_EQ(
        ids(store->items("always-visible", "", true)), QStringList({ "com.c::k", "com.a::k", "com.b::k" }));

    forgetFile();
    store->arrangeShelf("always-visible", { "com.c::k", "com.a::k" });
    EXPECT_FALSE(fileWritten()) << "an order that is already so is no change";
}

TEST_F(ShelfStoreEditing, RestoresShelvesAndTheNamedAssignmentsButNotHowShelvesAreShown)
{
    store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, {});
    // Taken before the edits and held by value, so it keeps the old name and assignments while the
    // store changes.
    const ShelfStore::Arrangement before = store->arrangement();
    store->renameShelf("utilities", "Tools");
    store->moveItem("com.a::k", "hidden");
    store->toggleShelfCollapse("utilities");
    store->reconcile(
        { liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B"), liveItem("com.c", "k", "C") }, {});

    // An assignment in the list is put back, an empty one removes the item's record, and items not
    // listed are left alone. That is why com.a returns to its old shelf, com.b loses its record
    // and com.c keeps its own.
    store->restore(
        before.shelves, { { "com.a::k", before.assignments.at("com.a::k") }, { "com.b::k", std::nullopt } });
    EXPECT_EQ(store->shelfWithID("utilities")->name, "Utilities");
    // The name goes back to the snapshot's, but the collapse made since then stays, although the
    // snapshot holds the shelf expanded.
    EXPECT_TRUE(store->shelfWithID("utilities")->isCollapsed);
    EXPECT_EQ(store->assignments().at("com.a::k"), before.assignments.at("com.a::k"));
    EXPECT_FALSE(store->assignments().contains("com.b::k"));
    EXPECT_TRUE(store->assignments().contains("com.c::k")) << "an item found since stays where it went";
    // The live item without an assignment now lists on the destination shelf.
    EXPECT_EQ(
        ids(store->items("always-visible", "", false)), QStringList({ "com.a::k", "com.c::k", "com.b::k" }));
    EXPECT_EQ(openStore()->assignments(), store->assignments());
}
