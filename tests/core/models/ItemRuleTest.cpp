/*
 * Checks how item rules are read from JSON, written back and normalized. Three small helpers build
 * conditions and parse text; the tests then compare whole rules, the keys written, and which input
 * is refused. Numbers outside their range are moved to the nearest limit, while a rule with a
 * wrong shape or too many parts yields no rule at all.
 */
#include "core/models/ItemRule.h"

#include "core/common/BoundedText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tuckbay;

namespace {

// Sets the kind and leaves every other field at its default, so a test names just the fields it is
// about.
RuleCondition condition(RuleConditionKind kind)
{
    RuleCondition made;
    made.kind = kind;
    return made;
}

// The default interval of 30 lies within the allowed range, so normalizing leaves it alone unless
// a test passes another.
RuleCondition command(QStringList parts, int interval = 30)
{
    RuleCondition made = condition(RuleConditionKind::commandSucceeds);
    made.command = std::move(parts);
    made.intervalSeconds = interval;
    return made;
}

// Text that is not valid JSON becomes an empty object, which is refused too for lack of a match.
// The failing texts must therefore be well formed, or they would be refused for the wrong reason.
std::optional<ItemRule> read(const char* text)
{
    return ItemRule::fromJson(QJsonDocument::fromJson(text).object());
}

} // namespace

TEST(ItemRule, EveryKindRoundTripsWithOnlyItsOwnFields)
{
    ItemRule rule { RuleMatch::any, {} };
    // The indexes below depend on the order in which allCases lists the kinds. A kind inserted in
    // the middle shifts them, and fields would then be set on conditions that don't write them.
    for (const RuleConditionKind kind : allCases<RuleConditionKind>())
        rule.conditions.append(condition(kind));
    rule.conditions[1].bundleIdentifier = "com.example.mail";
    rule.conditions[2].batteryPercent = 35;
    rule.conditions[4].interfaceName = "utun3";
    rule.conditions[5].focusMode = "Work";
    // Starts at minute 1320 and ends at 360, a span across midnight: a start later than the end is
    // valid and must survive the round trip.
    rule.conditions[6].startMinute = 22 * 60;
    rule.conditions[6].endMinute = 6 * 60;
    rule.conditions[7].command = QStringList { "/sbin/ping", "-c1", "host with spaces" };
    rule.conditions[7].intervalSeconds = 45;

    const QJsonObject json = rule.toJson();
    EXPECT_EQ(ItemRule::fromJson(json), rule);
    const QJsonArray conditions = json.value("conditions").toArray();
    // A condition without settings of its own writes its kind and nothing else. QJsonObject
    // returns its keys sorted, which fixes the order in these lists.
    EXPECT_EQ(conditions[0].toObject().keys(), QStringList { "kind" });
    EXPECT_EQ(conditions[2].toObject().keys(), QStringList({ "batteryPercent", "kind" }));
    EXPECT_EQ(conditions[7].toObject().keys(), QStringList({ "command", "intervalSeconds", "kind" }));
    EXPECT_EQ(json.value("match").toString(), "any");
}

// What the layout keeps of a rule; a rule it cannot keep as it is meant is refused, never cut.
TEST(ItemRule, NormalizingKeepsOnlyWhatALayoutMayHold)
{
    RuleCondition battery = condition(RuleConditionKind::batteryBelow);
    // 150 is lowered to 99. The command and interface name belong to other kinds, so normalizing
    // empties them instead of refusing the rule.
    battery.batteryPercent = 150;
    battery.command = QStringList { "left over" };
    battery.interfaceName = "ignored";
    const auto kept = ItemRule { RuleMatch::all, { battery, command({ "true" }, 1) } }.normalized();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->conditions[0].batteryPercent, 99);
    EXPECT_TRUE(kept->conditions[0].command.isEmpty());
    EXPECT_TRUE(kept->conditions[0].interfaceName.isEmpty());
    EXPECT_EQ(kept->conditions[1].intervalSeconds, RuleCondition::minimumCommandIntervalSeconds);
    // The interval is limited at both ends: 1 was raised to the minimum above, and the largest int
    // is lowered to the maximum here.
    const ItemRule slowest { RuleMatch::all, { command({ "true" }, std::numeric_limits<int>::max()) } };
    EXPECT_EQ(
        slowest.normalized()->conditions[0].intervalSeconds, RuleCondition::maximumCommandIntervalSeconds);

    RuleCondition app = condition(RuleConditionKind::applicationRunning);
    // An overlong bundle identifier is shortened to longestIdentifier, unlike an overlong command
    // argument, which gets the rule refused below.
    app.bundleIdentifier = QString(5000, u'a');
    const ItemRule longName { RuleMatch::all, { app } };
    EXPECT_EQ(longName.normalized()->conditions[0].bundleIdentifier.size(), longestIdentifier);

    RuleCondition night = condition(RuleConditionKind::timeOfDay);
    // Minutes count from 0, so minutesPerDay is the first value past the last minute of the day.
    night.endMinute = RuleCondition::minutesPerDay;
    // The size cases go exactly one over their limit, so a limit that is off by one shows up here.
    const struct {
        const char* what;
        QList<RuleCondition> conditions;
    } refused[] = {
        { "no condition", {} },
        { "too many conditions",
            QList<RuleCondition>(
                ItemRule::mostConditions + 1, condition(RuleConditionKind::onBatteryPower)) },
        { "an empty command", { command({}) } },
        { "too many arguments", { command(QStringList(RuleCondition::mostCommandParts + 1, "x")) } },
        { "an argument too long",
            { command({ "echo", QString(RuleCondition::longestCommandPart + 1, u'x') }) } },
        { "a time past the day", { night } },
    };
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator between macro arguments.
    for (const auto& [what, conditions] : refused)
        EXPECT_FALSE((ItemRule { RuleMatch::all, conditions }.normalized())) << what;
    // The limit itself is allowed: exactly mostCommandParts parts still give a rule.
    EXPECT_TRUE((ItemRule { RuleMatch::all, { command(QStringList(RuleCondition::mostCommandParts, "x")) } }
                     .normalized()));
}

TEST(ItemRule, ReadsStrictlyAndNormalizes)
{
    // The interval of 2 is raised to 10 during reading. The bundleIdentifier has the wrong type,
    // but a command condition doesn't use that field, so it is ignored.
    const auto slow = read(R"({"match": "all", "conditions": [{"kind": "commandSucceeds",
        "command": ["/usr/bin/true"], "intervalSeconds": 2, "bundleIdentifier": 7}]})");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->conditions[0].intervalSeconds, 10);

    // Nothing is guessed or converted: a missing field, a null, a fraction or a wrong type refuses
    // the whole rule. 4294967316 is 2^32 + 20, so cutting it to 32 bits would give a believable 20
    // percent; it has to be refused instead.
    const char* failing[] = {
        R"({"conditions": [{"kind": "onBatteryPower"}]})",
        R"({"match": "most", "conditions": [{"kind": "onBatteryPower"}]})",
        R"({"match": "all", "conditions": {"kind": "onBatteryPower"}})",
        R"({"match": "all", "conditions": []})",
        R"({"match": "all", "conditions": [{"kind": "moonPhase"}]})",
        R"({"match": "all", "conditions": [{"kind": "batteryBelow"}]})",
        R"({"match": "all", "conditions": [{"kind": "batteryBelow", "batteryPercent": 20.5}]})",
        R"({"match": "all", "conditions": [{"kind": "batteryBelow", "batteryPercent": 4294967316}]})",
        R"({"match": "all", "conditions": [{"kind": "applicationRunning", "bundleIdentifier": null}]})",
        R"({"match": "all", "conditions": [{"kind": "timeOfDay", "startMinute": 60}]})",
        R"({"match": "all", "conditions": [{"kind": "timeOfDay", "startMinute": -1, "endMinute": 60}]})",
        R"({"match": "all", "conditions": [{"kind": "commandSucceeds", "command": "ping host", "intervalSeconds": 30}]})",
        R"({"match": "all", "conditions": [{"kind": "commandSucceeds", "command": ["ping", 1], "intervalSeconds": 30}]})",
        R"({"match": "all", "conditions": [{"kind": "commandSucceeds", "command": ["ping"]}]})",
        R"({"match": "all", "conditions": ["onBatteryPower"]})",
    };
    for (const char* text : failing)
        EXPECT_FALSE(read(text)) << text;
}
