/*
 * Checks undo and redo of shelf edits against a store. The edit() helper takes the store's
 * arrangement before and after a change and records the pair in the history. undo() and redo()
 * then take a step back out, and apply() writes one side of it to the store through restore().
 */
#include "core/storage/LayoutHistory.h"

#include "core/storage/StoreFixture.h"

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

class LayoutHistoryTest : public StoreFixture {
protected:
    void SetUp() override
    {
        store = openStore();
        store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, {});
    }

    // Does the edit on the store and records it.
    void edit(const QString& name, const std::function<void()>& change)
    {
        const ShelfStore::Arrangement before = store->arrangement();
        change();
        history.record(name, before, store->arrangement());
    }

    void undo() { apply(history.takeUndo(), true); }
    void redo() { apply(history.takeRedo(), false); }

    void apply(const std::optional<LayoutHistory::Step>& step, bool backwards)
    {
        // A failed assertion leaves only this helper, before the empty step is read; the test
        // itself carries on.
        ASSERT_TRUE(step);
        store->restore(
            backwards ? step->shelvesBefore : step->shelvesAfter, backwards ? step->before : step->after);
    }

    std::unique_ptr<ShelfStore> store;
    LayoutHistory history;
};

} // namespace

TEST_F(LayoutHistoryTest, KeepsOnlyWhatAnEditChanged)
{
    edit("Move", [&] { store->moveItem("com.a::k", "hidden"); });
    const LayoutHistory::Step* step = history.nextUndo();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name, "Move");
    // The store holds two items, but the step keeps only the one that moved.
    EXPECT_EQ(step->before.size(), 1U);
    EXPECT_EQ(step->after.at("com.a::k")->shelfID, "hidden");

    // The item is already on that shelf, so the arrangements before and after are equal.
    edit("Nothing", [&] { store->moveItem("com.a::k", "hidden"); });
    EXPECT_EQ(history.nextUndo()->name, "Move") << "an edit that changed nothing is no step";
}

TEST_F(LayoutHistoryTest, UndoesAndRedoesInOrderAndANewEditForgetsWhatWasUndone)
{
    const ShelfStore::Arrangement start = store->arrangement();
    edit("Move", [&] { store->moveItem("com.a::k", "hidden"); });
    edit("Rename", [&] { store->renameShelf("utilities", "Tools"); });
    const ShelfStore::Arrangement end = store->arrangement();

    undo();
    undo();
    EXPECT_EQ(store->assignments(), start.assignments);
    EXPECT_EQ(store->shelves(), start.shelves);
    EXPECT_FALSE(history.canUndo());
    redo();
    redo();
    EXPECT_EQ(store->assignments(), end.assignments);
    EXPECT_EQ(store->shelves(), end.shelves);

    // Leaves "Rename" waiting to be redone, which the new edit must discard.
    undo();
    edit("Delete", [&] { store->deleteCustomShelf("utilities"); });
    EXPECT_FALSE(history.canRedo());
}

TEST_F(LayoutHistoryTest, HoldsTheLastHundredSteps)
{
    // The 101st edit pushes out the oldest step, "0". Undoing the other 100 therefore ends at
    // "Name 0", the result of that first edit, and not at the shelf's original name.
    for (int i = 0; i < 101; ++i)
        edit(QString::number(i), [&] { store->renameShelf("utilities", QStringLiteral("Name %1").arg(i)); });
    int undone = 0;
    for (; history.canUndo(); ++undone)
        undo();
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(store->shelfWithID("utilities")->name, "Name 0");
}
