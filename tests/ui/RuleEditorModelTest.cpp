/*
 * Checks the logic behind the rule editor without any widgets: how the model starts, validates,
 * saves and removes a draft, and how rules and commands are put into words. The model tests share
 * a fixture whose store knows one item; each edit changes only the model's draft until save()
 * hands it to the store. The RuleDescription tests need no store, as they call describe() and
 * commandLine() on plain values.
 */
#include "ui/rules/RuleEditorModel.h"

#include "core/storage/StoreFixture.h"
#include "support/QtPrinters.h"
#include "ui/rules/RuleDescription.h"

#include <QProcess>
#include <QSignalSpy>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::test;
using namespace tuckbay::ui;

namespace {

class RuleEditorModelTest : public StoreFixture {
protected:
    void SetUp() override
    {
        store = openStore();
        // Creates the assignment that savedRule() reads with at(); the item has no rule at this
        // point, which the first model in each test depends on.
        store->reconcile({ liveItem("com.example.vpn", "status", "Tunnel") }, {});
    }

    // Reads the store and not the model's draft, so it shows only what save() or removeRule() has
    // carried out.
    std::optional<ItemRule> savedRule() const { return store->assignments().at(rawID).rule; }

    const QString rawID = QStringLiteral("com.example.vpn::status");
    std::unique_ptr<ShelfStore> store;
};

} // namespace

// A model takes its draft from the store when it is constructed, hence a second model after the
// rule is stored. Without a saved rule the draft is one default condition under "all", which is
// valid as it stands.
TEST_F(RuleEditorModelTest, StartsFromTheSavedRuleOrFromItsOwnAppInFront)
{
    RuleEditorModel fresh(*store, rawID, "Tunnel");
    EXPECT_EQ(fresh.draft(), (ItemRule { RuleMatch::all, { RuleCondition() } }));
    EXPECT_FALSE(fresh.hasSavedRule());
    EXPECT_TRUE(fresh.problems().isEmpty());

    RuleCondition battery;
    battery.kind = RuleConditionKind::batteryBelow;
    const ItemRule saved { RuleMatch::any, { battery, RuleCondition() } };
    ASSERT_TRUE(store->setItemRule(rawID, saved));
    RuleEditorModel editing(*store, rawID, "Tunnel");
    EXPECT_EQ(editing.draft(), saved);
    EXPECT_TRUE(editing.hasSavedRule());
}

TEST_F(RuleEditorModelTest, NamesWhatKeepsTheDraftFromBeingSaved)
{
    using Edit = std::function<void(RuleEditorModel&)>;
    // Builds an edit that sets the kind of the first condition. The inner lambda captures the kind
    // by value because it runs long after the outer call has returned.
    const auto kind
        = [](RuleConditionKind kind) { return [kind](RuleEditorModel& m) { m.setKind(0, kind); }; };
    // Each case applies its edits in order to a new draft with one default condition. The limits
    // are tried on both sides where it matters: 0 and 100 % are refused and 99 % passes, and 65
    // words exceed the 64 allowed. Times are minutes of the day, so 600 to 600 is an empty window,
    // while 1320 to 360 runs from 22:00 to 06:00 and is valid. Messages count conditions from 1,
    // the setters from 0: a fault at index 1 is reported as "Condition 2".
    const struct {
        const char* what;
        QList<Edit> edits;
        QStringList problems;
    } cases[] = {
        { "no condition", { [](RuleEditorModel& m) { m.removeCondition(0); } },
            { "Add a condition for the item to show." } },
        { "an empty bundle identifier",
            { kind(RuleConditionKind::applicationRunning),
                [](RuleEditorModel& m) { m.setBundleIdentifier(0, "  "); } },
            { "Condition 1: Enter the bundle identifier of an app." } },
        { "a bundle identifier",
            { kind(RuleConditionKind::applicationRunning),
                [](RuleEditorModel& m) { m.setBundleIdentifier(0, "com.example.mail"); } },
            {} },
        { "a battery level of 0",
            { kind(RuleConditionKind::batteryBelow), [](RuleEditorModel& m) { m.setBatteryPercent(0, 0); } },
            { "Condition 1: The battery level must be between 1 % and 99 %." } },
        { "a battery level of 100",
            { kind(RuleConditionKind::batteryBelow),
                [](RuleEditorModel& m) { m.setBatteryPercent(0, 100); } },
            { "Condition 1: The battery level must be between 1 % and 99 %." } },
        { "a battery level of 99",
            { kind(RuleConditionKind::batteryBelow), [](RuleEditorModel& m) { m.setBatteryPercent(0, 99); } },
            {} },
        { "an empty interface", { kind(RuleConditionKind::networkInterfaceUp) },
            { "Condition 1: Enter the name of a network interface." } },
        { "any Focus mode", { kind(RuleConditionKind::focusModeOn) }, {} },
        { "a time window of no length",
            { kind(RuleConditionKind::timeOfDay), [](RuleEditorModel& m) { m.setTimeWindow(0, 600, 600); } },
            { "Condition 1: The time window must not start and end at the same time." } },
        { "a window across midnight",
            { kind(RuleConditionKind::timeOfDay), [](RuleEditorModel& m) { m.setTimeWindow(0, 1320, 360); } },
            {} },
        { "a blank command",
            { kind(RuleConditionKind::commandSucceeds),
                [](RuleEditorModel& m) { m.setCommandLine(0, "  \" "); } },
            { "Condition 1: Enter a command to run." } },
        { "a command too long",
            { kind(RuleConditionKind::commandSucceeds),
                [](RuleEditorModel& m) { m.setCommandLine(0, QStringList(65, "x").join(' ')); } },
            { "Condition 1: A command can have at most 64 words." } },
        { "the second condition",
            { [](RuleEditorModel& m) { m.addCondition(); },
                [](RuleEditorModel& m) { m.setKind(1, RuleConditionKind::commandSucceeds); } },
            { "Condition 2: Enter a command to run." } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RuleEditorModel model(*store, rawID, "Tunnel");
        for (const Edit& edit : c.edits)
            edit(model);
        EXPECT_EQ(model.problems(), c.problems);
        // Called right before save() so that fileWritten() tells of this save alone and not of an
        // earlier write to the store.
        forgetFile();
        // Saving succeeds exactly when there are no problems; a refused draft must leave both the
        // file and the stored rule untouched.
        EXPECT_EQ(model.save(), c.problems.isEmpty());
        EXPECT_EQ(fileWritten(), c.problems.isEmpty());
        EXPECT_EQ(savedRule().has_value(), c.problems.isEmpty());
        // The store is shared by all cases. A rule left behind would become the next model's
        // starting draft and would make savedRule() hold a value even after a refused save.
        store->setItemRule(rawID, std::nullopt);
    }
}

TEST_F(RuleEditorModelTest, SavesTheDraftAndRemovesTheRuleThroughTheStore)
{
    RuleEditorModel model(*store, rawID, "Tunnel");
    // The two signals differ in scope: conditionsChanged comes when a condition is added or its
    // kind changes, draftChanged on every edit. Of the calls below, setKind twice and addCondition
    // once make 3, and all seven edits of existing rows or of the match make 7. The call for row 5
    // is ignored and adds to neither.
    QSignalSpy rows(&model, &RuleEditorModel::conditionsChanged);
    QSignalSpy draft(&model, &RuleEditorModel::draftChanged);
    model.setMatch(RuleMatch::any);
    model.setKind(0, RuleConditionKind::networkInterfaceUp);
    model.setInterfaceName(0, " utun3 ");
    model.addCondition();
    model.setKind(1, RuleConditionKind::commandSucceeds);
    model.setCommandLine(1, R"(/usr/bin/nc -z "vpn gateway" 443)");
    model.setIntervalSeconds(1, 3);
    model.setKind(5, RuleConditionKind::onBatteryPower); // no such row
    EXPECT_EQ(rows.count(), 3);
    EXPECT_EQ(draft.count(), 7);

    ASSERT_TRUE(model.save());
    const auto saved = savedRule();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->match, RuleMatch::any);
    // The spaces typed around the name are gone, the quoted words stay one argument, and the
    // interval of 3 seconds has been raised to the minimum of 10.
    EXPECT_EQ(saved->conditions[0].interfaceName, "utun3");
    EXPECT_EQ(saved->conditions[1].command, QStringList({ "/usr/bin/nc", "-z", "vpn gateway", "443" }));
    EXPECT_EQ(saved->conditions[1].intervalSeconds, 10);
    EXPECT_TRUE(model.hasSavedRule());
    // A second store opened now finds the same rule, so it outlives the store object that saved
    // it.
    EXPECT_EQ(openStore()->assignments().at(rawID).rule, saved);

    model.removeRule();
    EXPECT_FALSE(savedRule());
    EXPECT_FALSE(model.hasSavedRule());
}

TEST(RuleDescription, SaysEachConditionInOneSentence)
{
    // Starts from a default condition and lets the case fill in only what matters, so the cases
    // with an empty lambda also pin the defaults: 20 % battery and a window from 09:00 to 17:00.
    const auto with = [](RuleConditionKind kind, const std::function<void(RuleCondition&)>& fill) {
        RuleCondition condition;
        condition.kind = kind;
        fill(condition);
        return condition;
    };
    // The checks after the loop pick entries by position (0, 3 and 7), so a case inserted before
    // them shifts what they describe.
    const struct {
        RuleCondition condition;
        const char* sentence;
    } cases[] = {
        { RuleCondition(), "Its app is frontmost" },
        { with(RuleConditionKind::applicationRunning,
              [](auto& c) { c.bundleIdentifier = "com.example.mail"; }),
            "“com.example.mail” is running" },
        { with(RuleConditionKind::batteryBelow, [](auto&) {}), "Battery below 20 %" },
        { with(RuleConditionKind::onBatteryPower, [](auto&) {}), "On battery power" },
        { with(RuleConditionKind::networkInterfaceUp, [](auto& c) { c.interfaceName = "Wi-Fi VPN"; }),
            "“Wi-Fi VPN” is up" },
        { with(RuleConditionKind::focusModeOn, [](auto&) {}), "A Focus mode is on" },
        { with(RuleConditionKind::focusModeOn, [](auto& c) { c.focusMode = "Work"; }), "Focus “Work” is on" },
        { with(RuleConditionKind::timeOfDay, [](auto&) {}), "Between 09:00 and 17:00" },
        { with(RuleConditionKind::timeOfDay,
              [](auto& c) {
                  // 22 * 60 + 30 is 1350, shown as 22:30, and minute 5 is shown as 00:05 with both
                  // parts padded to two digits.
                  c.startMinute = 22 * 60 + 30;
                  c.endMinute = 5;
              }),
            "Between 22:30 and 00:05" },
        { with(RuleConditionKind::commandSucceeds,
              [](auto& c) {
                  c.command = QStringList { "ping", "-c1", "host" };
              }),
            "“ping -c1 host” exits with 0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(c.condition), c.sentence);

    // A single condition is described without the "Any of these" lead, since the match makes no
    // difference there; from two on, the lead names the match and semicolons part the sentences.
    EXPECT_EQ(describe(ItemRule { RuleMatch::any, { cases[3].condition } }), "On battery power");
    EXPECT_EQ(describe(ItemRule { RuleMatch::any, { cases[3].condition, cases[7].condition } }),
        "Any of these: On battery power; Between 09:00 and 17:00");
    EXPECT_EQ(describe(ItemRule { RuleMatch::all, { cases[0].condition, cases[3].condition } }),
        "All of these: Its app is frontmost; On battery power");
}

// The command field shows a saved command as a line that splits back into the very same words.
TEST(RuleDescription, ACommandLineSplitsBackIntoItsWords)
{
    // Words that break a naive join with spaces: splitCommand() parts words at whitespace,
    // including the tab, and takes double quotes as grouping, with three in a row standing for a
    // literal one. The last word consists of three quotes itself, so each of them has to be
    // escaped. No shell is involved in the splitting, so $HOME and && must come back as plain
    // characters.
    const QList<QStringList> commands {
        { "ping", "-c1", "host" },
        { "/Applications/My App.app/Contents/MacOS/check", "--name", "say \"hi\"", "tab\there" },
        { "sh", "-c", "test -e \"$HOME/.vpn\" && exit 0" },
        { "a\"b", "\"\"\"" },
    };
    for (const QStringList& command : commands)
        EXPECT_EQ(QProcess::splitCommand(commandLine(command)), command) << qPrintable(commandLine(command));
}
