/*
 * Checks which items a RuleEvaluator shows as the simulated battery, network, Focus, applications
 * and clock change. The helpers below build rules, setRules() hands them over, and a test then
 * changes the desktop or advances the clock. After that, shownItems() gives the IDs of the items
 * whose rules hold, and the changes spy counts how often the evaluator announced a new set.
 * Simulated time moves when a test advances the clock, but the command test starts a real process
 * and waits for it on the event loop.
 */
#include "core/rules/RuleEvaluator.h"

#include "support/SimFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The standard desktop with a battery at 50 % on mains power, Wi-Fi up and a VPN down, and no Focus on.
struct RulesFixture {
    SimFixture sim { scenarioWith({
        { "battery", QJsonObject { { "percent", 50 }, { "onBattery", false } } },
        { "networkInterfaces",
            QJsonArray { QJsonObject { { "name", "en0" }, { "displayName", "Wi-Fi" } },
                QJsonObject { { "name", "utun3" }, { "up", false } } } },
    }) };
    PlatformPorts ports = sim.platform.ports();
    // Built from the ports and the simulation's clock, so it has to follow both; the spy in turn
    // needs the finished evaluator.
    RuleEvaluator evaluator { ports.systemState, ports.workspace, sim.clock };
    QSignalSpy changes { &evaluator, &RuleEvaluator::shownItemsChanged };

    SimulatedDesktop& desktop() { return sim.platform.desktop(); }

    void setRules(const QList<RuledItem>& items)
    {
        evaluator.setRules(items);
        // Drops any signal caused by setting the rules, so that tests count only what happens
        // afterwards.
        changes.clear();
    }

    // Moves the clock on to the next time the local wall clock shows `time`.
    void advanceTo(QTime time)
    {
        const QDateTime now = sim.clock.currentDateTime().toLocalTime();
        QDateTime next(now.date(), time);
        // A time that is already past, or is exactly now, means tomorrow. At 23:00, advancing to
        // 05:59:59 moves the clock on by 6 h 59 min 59 s.
        if (next <= now)
            next = QDateTime(now.date().addDays(1), time);
        sim.clock.advance(std::chrono::milliseconds(now.msecsTo(next)));
    }
};

// The bundle identifier is that of the item's own application. It matters to
// ownApplicationFrontmost conditions, and the other rules leave it out.
RuledItem ruled(const QString& rawID, QList<RuleCondition> conditions, RuleMatch match = RuleMatch::all,
    std::optional<QString> bundleIdentifier = std::nullopt)
{
    return { rawID, std::move(bundleIdentifier), ItemRule { match, std::move(conditions) } };
}

RuleCondition condition(RuleConditionKind kind, const std::function<void(RuleCondition&)>& set = {})
{
    RuleCondition condition;
    condition.kind = kind;
    // Kinds that need no parameters pass no function, and calling an empty std::function would
    // throw.
    if (set)
        set(condition);
    return condition;
}

// Stores both ends as minutes since midnight: 22:00 to 06:00 becomes 1320 to 360. A start later
// than the end means the window runs past midnight.
RuleCondition timeWindow(QTime start, QTime end)
{
    return condition(RuleConditionKind::timeOfDay, [&](RuleCondition& window) {
        window.startMinute = start.hour() * 60 + start.minute();
        window.endMinute = end.hour() * 60 + end.minute();
    });
}

RuleCondition interfaceUp(const QString& name)
{
    return condition(
        RuleConditionKind::networkInterfaceUp, [&](RuleCondition& up) { up.interfaceName = name; });
}

// An empty mode matches whichever Focus is on, but does not hold when none is.
RuleCondition focusOn(const QString& mode)
{
    return condition(RuleConditionKind::focusModeOn, [&](RuleCondition& on) { on.focusMode = mode; });
}

RuleCondition commandSucceeds(const QStringList& command, int intervalSeconds)
{
    return condition(RuleConditionKind::commandSucceeds, [&](RuleCondition& succeeds) {
        succeeds.command = command;
        succeeds.intervalSeconds = intervalSeconds;
    });
}

using Shown = QSet<QString>;

TEST(RuleEvaluatorTest, BatteryLevelHoldsOnlyBelowItsThresholdAndPowerSourceOnBattery)
{
    RulesFixture rules;
    rules.setRules({ ruled("low",
                         { condition(RuleConditionKind::batteryBelow,
                             [](RuleCondition& low) { low.batteryPercent = 20; }) }),
        ruled("unplugged", { condition(RuleConditionKind::onBatteryPower) }) });
    const std::vector<std::pair<std::optional<BatteryState>, Shown>> table {
        { BatteryState { 21, false }, {} },
        { BatteryState { 20, false }, {} }, // at the threshold is not below it
        { BatteryState { 19, false }, { "low" } }, { BatteryState { 19, true }, { "low", "unplugged" } },
        { BatteryState { 80, true }, { "unplugged" } }, { std::nullopt, {} }, // no battery: neither
    };
    for (const auto& [battery, shown] : table) {
        // The rules are set once and stay, so each row also checks the step from the row before.
        // The result is read straight away, without a turn of the event loop.
        rules.desktop().setBattery(battery);
        EXPECT_EQ(rules.evaluator.shownItems(), shown) << (battery ? battery->percent : -1);
    }
}

TEST(RuleEvaluatorTest, AnInterfaceRuleFollowsItsInterfaceAndTellsOnlyOfChanges)
{
    RulesFixture rules;
    rules.setRules({ ruled("vpn", { interfaceUp("utun3") }), ruled("wifi", { interfaceUp("en0") }) });
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "wifi" }));
    rules.desktop().setNetworkInterfaceUp("utun3", true);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "wifi", "vpn" }));
    EXPECT_EQ(rules.changes.size(), 1);
    rules.desktop().setBattery(BatteryState { 10, true }); // no rule watches it
    EXPECT_EQ(rules.changes.size(), 1);
    // Two separate changes, each altering the shown set, take the count from 1 to 3.
    rules.desktop().setNetworkInterfaceUp("utun3", false);
    rules.desktop().setNetworkInterfaceUp("en0", false);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown());
    EXPECT_EQ(rules.changes.size(), 3);
}

TEST(RuleEvaluatorTest, AFocusRuleHoldsForItsModeOrWithoutOneForAny)
{
    RulesFixture rules;
    rules.setRules({ ruled("work", { focusOn("Work") }), ruled("any", { focusOn({}) }) });
    // The last row switches Focus off again, to check that both rules stop holding once a mode has
    // been on.
    const std::vector<std::pair<std::optional<QString>, Shown>> table {
        { std::nullopt, {} },
        { "Sleep", { "any" } },
        { "Work", { "work", "any" } },
        { std::nullopt, {} },
    };
    for (const auto& [mode, shown] : table) {
        rules.desktop().setFocusMode(mode);
        EXPECT_EQ(rules.evaluator.shownItems(), shown) << mode.value_or("off").toStdString();
    }
}

TEST(RuleEvaluatorTest, ApplicationRulesFollowTheFrontmostAndTheRunningApplications)
{
    RulesFixture rules;
    const RuleCondition frontmost = condition(RuleConditionKind::ownApplicationFrontmost);
    rules.setRules({ ruled("alpha", { frontmost }, RuleMatch::all, "com.example.alpha"),
        ruled("beta", { frontmost }, RuleMatch::all, "com.example.beta"),
        ruled("nameless", { frontmost }), // an application without a bundle identifier is never matched
        ruled("late", { condition(RuleConditionKind::applicationRunning, [](RuleCondition& late) {
            late.bundleIdentifier = "com.example.late";
        }) }) });
    EXPECT_EQ(rules.evaluator.shownItems(), Shown());
    // 102 is the beta application, 101 alpha and 105 late.
    rules.desktop().activate(102);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "beta" }));
    // Goes through the workspace port instead of the desktop; the evaluator must notice a change
    // of frontmost application made either way.
    rules.ports.workspace.activate(101);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "alpha" }));
    rules.desktop().launch(105);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "alpha", "late" }));
    // Quitting while their rules hold: the desktop's own application comes to the front.
    rules.desktop().quit(101);
    rules.desktop().quit(105);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown());
}

TEST(RuleEvaluatorTest, AllNeedsEveryConditionAndAnyOneOfThem)
{
    RulesFixture rules;
    const QList<RuleCondition> both { interfaceUp("utun3"), focusOn({}) };
    // A rule without conditions never shows its item here, not even with RuleMatch::all, where
    // "every condition holds" would be trivially true of an empty list.
    rules.setRules({ ruled("all", both, RuleMatch::all), ruled("any", both, RuleMatch::any),
        ruled("emptyAll", {}, RuleMatch::all), ruled("emptyAny", {}, RuleMatch::any) });
    EXPECT_EQ(rules.evaluator.shownItems(), Shown());
    rules.desktop().setFocusMode("Work");
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "any" }));
    rules.desktop().setNetworkInterfaceUp("utun3", true);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "all", "any" }));
    // The interface is still up, so "any" goes on holding through its other condition while "all"
    // stops.
    rules.desktop().setFocusMode(std::nullopt);
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "any" }));
}

TEST(RuleEvaluatorTest, TimeWindowsSpanMidnightAndWakeOnlyAtTheirBoundaries)
{
    RulesFixture rules;
    // Moved before the rules are set, so the evaluator has to find itself inside the window at
    // once and cannot wait for the 22:00 boundary.
    rules.advanceTo(QTime(23, 0));
    // The "never" window starts and ends at 08:00, which makes it empty, not a whole day.
    rules.setRules({ ruled("night", { timeWindow(QTime(22, 0), QTime(6, 0)) }),
        ruled("never", { timeWindow(QTime(8, 0), QTime(8, 0)) }) });
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "night" })); // inside the window from the start
    rules.advanceTo(QTime(5, 59, 59));
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "night" }));
    rules.sim.clock.advance(std::chrono::seconds(1)); // 06:00: the end is not in the window
    EXPECT_EQ(rules.evaluator.shownItems(), Shown());
    rules.advanceTo(QTime(21, 59, 59));
    EXPECT_EQ(rules.evaluator.shownItems(), Shown());
    rules.sim.clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(rules.evaluator.shownItems(), Shown({ "night" }));
    // One change on leaving the window at 06:00 and one on entering it at 22:00. Passing 08:00
    // adds none, as the empty window never opens.
    EXPECT_EQ(rules.changes.size(), 2);
    // Without a time window left, nothing wakes.
    rules.setRules({});
    // Two days would cross 22:00 and 06:00 twice each, so a leftover window would show up as
    // changes.
    rules.sim.clock.advance(std::chrono::hours(48));
    EXPECT_EQ(rules.changes.size(), 0);
}

TEST(RuleEvaluatorTest, IdenticalCommandsShareOneRun)
{
    RulesFixture rules;
    QTemporaryDir dir;
    const QString log = dir.filePath("runs");
    // After "sh -c script", the next argument becomes $0, so the log's path reaches the script
    // without being quoted into it. Each run appends one line.
    const QStringList command { "sh", "-c", "echo run >> \"$0\"", log };
    // The commands are equal but their intervals are not, and they must still share the first run.
    rules.setRules(
        { ruled("a", { commandSucceeds(command, 30) }), ruled("b", { commandSucceeds(command, 60) }) });
    EXPECT_EQ(rules.evaluator.shownItems(), Shown()); // until the first run ends
    ASSERT_TRUE(QTest::qWaitFor([&] { return rules.evaluator.shownItems() == Shown({ "a", "b" }); }, 5000));
    QFile runs(log);
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    // The simulated clock has not moved, so no later interval can have added a line. Two lines
    // would mean that each rule started its own process.
    EXPECT_EQ(runs.readAll(), "run\n");
}

} // namespace
