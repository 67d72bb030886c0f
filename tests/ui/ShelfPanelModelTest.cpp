/*
 * Drives the shelf panel's model over a real store and coordinator, with a recording controller
 * standing where the menu bar would be, and reads the results back from the store, the model and
 * the controller's records. Each test builds its own world, whose constructor runs a first refresh
 * and files gauge on a custom shelf, so the tests share nothing but the constant items. The
 * coordinator works on a simulated clock, which is moved on by hand before a click or a newly
 * applied layout is checked.
 */
#include "ui/shelf/ShelfPanelModel.h"

#include "support/CoordinatorWorld.h"
#include "support/LiveItems.h"
#include "support/RecordingMenuBarController.h"

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

const LiveMenuBarItem alpha = onlineItem(101, "com.example.alpha", "a");
const LiveMenuBarItem beta = onlineItem(102, "com.example.beta", "b");
const LiveMenuBarItem gauge = onlineItem(106, "com.example.gauge", "g");

// The model over a real store and coordinator: alpha and beta on Always Visible, gauge on a custom shelf.
struct ModelWorld : CoordinatorWorld<RecordingMenuBarController> {
    // The order counts: the items are set before the start that discovers them, and the clock
    // moves on so that gauge is in the store before it is moved. Shelf and move bypass the model,
    // so its undo history is still empty when a test begins.
    ModelWorld()
    {
        controller.discovered = { alpha, beta, gauge };
        coordinator.start();
        sim.clock.advance(1s);
        dev = store.createCustomShelf("Dev", ShelfAccentColor::amber)->id;
        coordinator.moveItem(gauge.id(), dev);
    }

    QStringList itemsOn(const QString& shelfID) const
    {
        QStringList ids;
        for (const LiveMenuBarItem& item : store.items(shelfID, QString(), true))
            ids << item.id();
        return ids;
    }

    // Built after the base, whose coordinator it takes, and before the constructor's body, so it
    // is already there during the first refresh.
    ShelfPanelModel model { coordinator };
    QString dev;
};

// The alias row below relies on an alias showing in one of these two parts, since each edit must
// make the arrangements differ.
bool sameArrangement(const ShelfStore::Arrangement& a, const ShelfStore::Arrangement& b)
{
    return a.shelves == b.shelves && a.assignments == b.assignments;
}

} // namespace

// Every edit is undone to exactly the layout before it and redone to exactly the layout after it.
TEST(ShelfPanelModel, EveryEditIsUndoneAndRedone)
{
    // The check runs twice, after the edit and again after the redo, so it has to read the world
    // without changing it.
    const struct {
        const char* name;
        std::function<void(ModelWorld&)> edit;
        std::function<void(ModelWorld&)> check;
    } edits[] = {
        { "move", [](ModelWorld& w) { w.model.moveItem(alpha.id(), Shelf::hiddenID); },
            [](ModelWorld& w) { EXPECT_EQ(w.itemsOn(Shelf::hiddenID), QStringList({ alpha.id() })); } },
        { "reorder by key", [](ModelWorld& w) { w.model.moveItemWithinShelf(beta.id(), -1); },
            [](ModelWorld& w) {
                // Beta goes from place 1 to place 0, which pushes alpha behind it.
                EXPECT_EQ(w.itemsOn(Shelf::alwaysVisibleID), QStringList({ beta.id(), alpha.id() }));
            } },
        { "drop at a place",
            [](ModelWorld& w) { w.model.dropItem(gauge.id(), Shelf::alwaysVisibleID, beta.id()); },
            [](ModelWorld& w) {
                // The third argument names the item to land in front of: alpha, beta becomes
                // alpha, gauge, beta.
                EXPECT_EQ(
                    w.itemsOn(Shelf::alwaysVisibleID), QStringList({ alpha.id(), gauge.id(), beta.id() }));
            } },
        { "to the shelf below", [](ModelWorld& w) { w.model.moveItemToNeighbourShelf(alpha.id(), 1); },
            [](ModelWorld& w) { EXPECT_TRUE(w.itemsOn(Shelf::hiddenID).contains(alpha.id())); } },
        { "rename", [](ModelWorld& w) { w.model.renameShelf(w.dev, "Tools"); },
            [](ModelWorld& w) { EXPECT_EQ(w.store.shelfWithID(w.dev)->name, "Tools"); } },
        { "colour", [](ModelWorld& w) { w.model.setShelfAccent(w.dev, ShelfAccentColor::rose); },
            [](ModelWorld& w) { EXPECT_EQ(w.store.shelfWithID(w.dev)->accent, ShelfAccentColor::rose); } },
        { "alias",
            [](ModelWorld& w) {
                // Three calls but one step in the history: the single undo below has to take the
                // alias back whole.
                w.model.editAlias(alpha.id());
                w.model.setAliasDraft("Mine");
                w.model.saveAlias();
            },
            [](ModelWorld& w) { EXPECT_EQ(w.store.alias(alpha.stableID), "Mine"); } },
        { "new shelf",
            [](ModelWorld& w) {
                w.model.setAddingShelf(true);
                w.model.setNewShelfName("Media");
                EXPECT_TRUE(w.model.createShelf());
            },
            [](ModelWorld& w) { EXPECT_EQ(w.store.shelves().constLast().name, "Media"); } },
        { "delete shelf", [](ModelWorld& w) { w.model.deleteShelf(w.dev); },
            [](ModelWorld& w) {
                // Gauge is not lost with its shelf but falls to Hidden.
                EXPECT_FALSE(w.store.shelfWithID(w.dev));
                EXPECT_TRUE(w.itemsOn(Shelf::hiddenID).contains(gauge.id()));
            } },
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ModelWorld world;
        const ShelfStore::Arrangement before = world.store.arrangement();
        e.edit(world);
        e.check(world);
        const ShelfStore::Arrangement after = world.store.arrangement();
        // Without a real change the comparisons after undo and redo would pass for an edit that
        // did nothing.
        ASSERT_FALSE(sameArrangement(before, after));
        ASSERT_TRUE(world.model.canUndo());
        world.model.undo();
        EXPECT_TRUE(sameArrangement(world.store.arrangement(), before));
        // One undo must empty the history, so no edit may be recorded as two steps.
        EXPECT_FALSE(world.model.canUndo());
        world.model.redo();
        EXPECT_TRUE(sameArrangement(world.store.arrangement(), after));
        e.check(world);
    }
}

TEST(ShelfPanelModel, ADeletedShelfComesBackWithItsItemsInItsPlace)
{
    ModelWorld world;
    world.model.deleteShelf(world.dev);
    ASSERT_TRUE(world.model.noticeOffersUndo());
    world.model.undo();
    ASSERT_TRUE(world.store.shelfWithID(world.dev));
    // Places 0 and 1 belong to Always Visible and Hidden, so 2 is where Dev was made.
    EXPECT_EQ(world.store.shelves().indexOf(*world.store.shelfWithID(world.dev)), 2);
    EXPECT_EQ(world.itemsOn(world.dev), QStringList({ gauge.id() }));
}

// A move or a deletion offers its undo on its notice, until another edit or notice comes.
TEST(ShelfPanelModel, TheNoticeOffersToUndoAMoveOrADeletionOnly)
{
    ModelWorld world;
    world.model.moveItem(alpha.id(), Shelf::hiddenID);
    EXPECT_TRUE(world.model.noticeOffersUndo());
    world.model.renameShelf(world.dev, "Tools");
    EXPECT_FALSE(world.model.noticeOffersUndo()) << "its undo would now take back the rename";

    // A fresh move brings the offer back, so that the foreign notice has something to end.
    world.model.moveItem(beta.id(), Shelf::hiddenID);
    ASSERT_TRUE(world.model.noticeOffersUndo());
    world.coordinator.showToast("Something else");
    EXPECT_FALSE(world.model.noticeOffersUndo());

    // Alpha was moved to Hidden first and beta second, so one step down really swaps them.
    world.model.moveItemWithinShelf(alpha.id(), 1);
    EXPECT_FALSE(world.model.noticeOffersUndo()) << "a reorder posts no notice";
}

// Taking a move of Always Visible back arranges the menu bar again, as the move did.
TEST(ShelfPanelModel, UndoingAnAlwaysVisibleChangeAppliesTheLayout)
{
    ModelWorld world;
    world.model.moveItemWithinShelf(beta.id(), -1);
    const qsizetype applies = world.controller.applied.size();
    world.model.undo();
    world.sim.clock.advance(1s);
    EXPECT_GT(world.controller.applied.size(), applies);
    EXPECT_EQ(world.itemsOn(Shelf::alwaysVisibleID), QStringList({ alpha.id(), beta.id() }));
}

TEST(ShelfPanelModel, TypingSelectsTheBestMatchOfTheShelvesShown)
{
    ModelWorld world;
    // Only gauge has "ga" in it, and it sits on Dev, the shelf collapsed next.
    world.model.setQuery("ga");
    EXPECT_EQ(world.model.selectedItemID(), gauge.id());
    world.model.toggleCollapse(world.dev);
    EXPECT_EQ(world.model.selectedItemID(), std::nullopt) << "a collapsed shelf shows nothing to choose";
    world.model.setQuery("b");
    EXPECT_EQ(world.model.selectedItemID(), beta.id());
    // The result tells whether there was text to clear, hence true and then false.
    EXPECT_TRUE(world.model.clearQuery());
    EXPECT_FALSE(world.model.clearQuery());
}

// In edit mode a click edits the alias; otherwise it opens the item, which ends the search.
TEST(ShelfPanelModel, AClickOpensTheItemOrItsAlias)
{
    ModelWorld world;
    world.model.setQuery("al");
    world.model.click(alpha.id());
    world.sim.clock.advance(1s);
    EXPECT_EQ(world.controller.triggered, QStringList({ alpha.id() }));
    EXPECT_EQ(world.model.query(), "");

    world.model.setEditMode(true);
    world.model.click(beta.id());
    EXPECT_EQ(world.model.aliasTarget(), beta.id());
    // Beta has no alias yet, so the draft starts from the app's name.
    EXPECT_EQ(world.model.aliasDraft(), beta.appName);
    world.model.setEditMode(false);
    EXPECT_EQ(world.model.aliasTarget(), std::nullopt);
}
