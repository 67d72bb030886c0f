// Rules, hotkeys and the Always Hidden mark: what each verb keeps, and that each change is saved once.
#include "core/storage/StoreFixture.h"

#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

// Every test starts with com.a on always-visible, where new items go by default, and com.b moved
// to hidden.
class ShelfStoreItemMarks : public StoreFixture {
protected:
    void SetUp() override
    {
        store = openStore();
        store->reconcile({ liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B") }, {});
        store->moveItem("com.b::k", "hidden");
    }

    // The reference points into the store's own assignments, so it is fetched anew after each
    // change instead of being kept.
    const SavedItemAssignment& assignment(const char* rawID) const { return store->assignments().at(rawID); }

    std::unique_ptr<ShelfStore> store;
};

// Sets only the kind; the condition's other fields keep their defaults, so a rule for a command
// still needs its command filled in.
ItemRule ruleOf(RuleConditionKind kind)
{
    RuleCondition condition;
    condition.kind = kind;
    return { RuleMatch::all, { condition } };
}

} // namespace

// Each verb answers and notifies only for a change, saves only then, and refuses unknown items and shelves.
TEST_F(ShelfStoreItemMarks, EachVerbChangesSavesAndNotifiesOnlyWhenSomethingChanges)
{
    const KeyCombination combination { 11, 0x0300 };
    ItemRule commandRule = ruleOf(RuleConditionKind::commandSucceeds);
    commandRule.conditions[0].command = QStringList { "/usr/bin/true" };
    // The order of the rows matters, as each works on what the ones before left. The same rule
    // again changes nothing only because the first row set it, and taking the rule away counts as
    // a change only because the refused rows left it in place.
    const struct {
        const char* what;
        std::function<bool(ShelfStore&)> verb;
        bool changes;
    } steps[] = {
        { "a rule",
            [](ShelfStore& s) {
                return s.setItemRule("com.a::k", ruleOf(RuleConditionKind::onBatteryPower));
            },
            true },
        { "the same rule",
            [](ShelfStore& s) {
                return s.setItemRule("com.a::k", ruleOf(RuleConditionKind::onBatteryPower));
            },
            false },
        { "a rule with an empty command",
            [&](ShelfStore& s) {
                ItemRule empty = commandRule;
                empty.conditions[0].command.clear();
                return s.setItemRule("com.a::k", empty);
            },
            false },
        { "a rule on an unknown item",
            [](ShelfStore& s) {
                return s.setItemRule("com.unknown::k", ruleOf(RuleConditionKind::onBatteryPower));
            },
            false },
        { "no rule", [](ShelfStore& s) { return s.setItemRule("com.a::k", std::nullopt); }, true },
        { "an item hotkey", [&](ShelfStore& s) { return s.setItemHotkey("com.a::k", combination); }, true },
        { "the same item hotkey", [&](ShelfStore& s) { return s.setItemHotkey("com.a::k", combination); },
            false },
        { "an unknown item's hotkey",
            [&](ShelfStore& s) { return s.setItemHotkey("com.unknown::k", combination); }, false },
        { "a shelf hotkey", [&](ShelfStore& s) { return s.setShelfHotkey("utilities", combination); }, true },
        { "the same shelf hotkey", [&](ShelfStore& s) { return s.setShelfHotkey("utilities", combination); },
            false },
        { "an unknown shelf's hotkey",
            [&](ShelfStore& s) { return s.setShelfHotkey("no-such", combination); }, false },
        { "always hidden", [](ShelfStore& s) { return s.setAlwaysHidden("com.b::k", true); }, true },
        { "always hidden again", [](ShelfStore& s) { return s.setAlwaysHidden("com.b::k", true); }, false },
        { "an unknown item always hidden",
            [](ShelfStore& s) { return s.setAlwaysHidden("com.unknown::k", true); }, false },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // New spies for each row start counting at zero.
        QSignalSpy assignments(store.get(), &ShelfStore::assignmentsChanged);
        QSignalSpy shelves(store.get(), &ShelfStore::shelvesChanged);
        // With the file gone, a file found after the step was written by that step.
        forgetFile();
        EXPECT_EQ(step.verb(*store), step.changes);
        EXPECT_EQ(fileWritten(), step.changes);
        // The sum has to be one, so a change gives a single signal in all: neither both kinds nor
        // one of them twice.
        EXPECT_EQ(assignments.count() + shelves.count(), step.changes ? 1 : 0);
    }
    store->save(); // the last step saved nothing, and the file was taken away before it
    // Reads the file back: what the verbs changed in memory has to be what was saved.
    const auto reopened = openStore();
    EXPECT_EQ(reopened->assignments(), store->assignments());
    EXPECT_EQ(reopened->shelves(), store->shelves());
    // The end state of the rows: the rule was taken away again, while the hotkeys and the mark
    // stayed.
    EXPECT_FALSE(assignment("com.a::k").rule);
    EXPECT_EQ(assignment("com.a::k").hotkey, combination);
    EXPECT_EQ(store->shelfWithID("utilities")->hotkey, combination);
    EXPECT_TRUE(assignment("com.b::k").alwaysHidden);
}

TEST_F(ShelfStoreItemMarks, ARuleIsKeptNormalized)
{
    ItemRule rule = ruleOf(RuleConditionKind::commandSucceeds);
    rule.conditions[0].command = QStringList { "ping", "-c1", "host" };
    // Normalizing raises 3 seconds to 10, which is spelled out below because a comparison with
    // normalized() alone would also pass if that did nothing.
    rule.conditions[0].intervalSeconds = 3;
    rule.conditions[0].interfaceName = "not a command's field";
    ASSERT_TRUE(store->setItemRule("com.a::k", rule));
    EXPECT_EQ(assignment("com.a::k").rule, rule.normalized());
    EXPECT_EQ(assignment("com.a::k").rule->conditions[0].intervalSeconds, 10);
}

// A layout never says both "in the menu bar" and "never in the menu bar".
TEST_F(ShelfStoreItemMarks, AlwaysHiddenAndAlwaysVisibleExcludeEachOther)
{
    store->reconcile(
        { liveItem("com.a", "k", "A"), liveItem("com.b", "k", "B"), liveItem("com.c", "k", "C") }, {});
    ASSERT_EQ(assignment("com.a::k").shelfID, "always-visible");
    store->setAlwaysHidden("com.a::k", true);
    // com.a was in the menu bar, so the mark has to move it out. It joins hidden after com.b,
    // which was there first.
    EXPECT_EQ(assignment("com.a::k").shelfID, "hidden");
    EXPECT_EQ(ids(store->items("hidden", "", true)), QStringList({ "com.b::k", "com.a::k" }));

    // Elsewhere the mark leaves the item where it is.
    store->moveItem("com.c::k", "utilities");
    store->setAlwaysHidden("com.c::k", true);
    EXPECT_EQ(assignment("com.c::k").shelfID, "utilities");
    store->moveItem("com.c::k", "ai-agents");
    EXPECT_TRUE(assignment("com.c::k").alwaysHidden);

    // Going back to always-visible takes the mark away, and placeItem below must do the same as
    // moveItem.
    store->moveItem("com.a::k", "always-visible");
    EXPECT_FALSE(assignment("com.a::k").alwaysHidden);
    store->placeItem("com.c::k", "always-visible", 0);
    EXPECT_FALSE(assignment("com.c::k").alwaysHidden);
    EXPECT_EQ(assignment("com.c::k").shelfID, "always-visible");

    store->setAlwaysHidden("com.b::k", true);
    store->setAlwaysHidden("com.b::k", false);
    EXPECT_EQ(assignment("com.b::k").shelfID, "hidden") << "taking the mark away moves nothing";
}

TEST_F(ShelfStoreItemMarks, AMarkOnALiveItemWithoutAnAssignmentCreatesOne)
{
    // Leaves com.c live but without an assignment, a state that the plain reconcile in SetUp,
    // which assigns what is live, doesn't produce.
    ASSERT_TRUE(reconcileForgetting(
        *store, { liveItem("com.a", "k", "A"), liveItem("com.c", "k", "C") }, { "com.c::k" }));
    EXPECT_TRUE(store->setItemHotkey("com.c::k", KeyCombination { 8, 0x0100 }));
    EXPECT_EQ(assignment("com.c::k").shelfID, "always-visible");
    // The new assignment goes to the end of the shelf, after com.a.
    EXPECT_EQ(assignment("com.c::k").sortOrder, 1);
    EXPECT_EQ(assignment("com.c::k").hotkey, (KeyCombination { 8, 0x0100 }));
}
