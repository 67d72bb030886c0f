#pragma once

#include "core/models/RawValueEnum.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>

namespace tuckbay {

enum class RuleConditionKind {
    ownApplicationFrontmost,
    applicationRunning,
    batteryBelow,
    onBatteryPower,
    networkInterfaceUp,
    focusModeOn,
    timeOfDay,
    commandSucceeds,
};

template <> struct RawValues<RuleConditionKind> {
    static constexpr std::array<std::pair<RuleConditionKind, const char*>, 8> cases { {
        { RuleConditionKind::ownApplicationFrontmost, "ownApplicationFrontmost" },
        { RuleConditionKind::applicationRunning, "applicationRunning" },
        { RuleConditionKind::batteryBelow, "batteryBelow" },
        { RuleConditionKind::onBatteryPower, "onBatteryPower" },
        { RuleConditionKind::networkInterfaceUp, "networkInterfaceUp" },
        { RuleConditionKind::focusModeOn, "focusModeOn" },
        { RuleConditionKind::timeOfDay, "timeOfDay" },
        { RuleConditionKind::commandSucceeds, "commandSucceeds" },
    } };
};

// One thing an item's rule watches. Only the fields of its kind count.
struct RuleCondition {
    static constexpr int minimumCommandIntervalSeconds = 10;
    static constexpr int maximumCommandIntervalSeconds = 24 * 60 * 60;
    static constexpr int minutesPerDay = 24 * 60;
    // A command is run as written or not at all, so one beyond these is refused rather than cut.
    static constexpr qsizetype mostCommandParts = 64; // the program and its arguments
    static constexpr qsizetype longestCommandPart = 1024;

    RuleConditionKind kind = RuleConditionKind::ownApplicationFrontmost;
    QString bundleIdentifier; // applicationRunning
    int batteryPercent = 20; // batteryBelow: holds while the level is below it
    QString interfaceName; // networkInterfaceUp
    QString focusMode; // focusModeOn; empty for any Focus mode
    // timeOfDay, minutes after local midnight; an end before the start spans midnight
    int startMinute = 9 * 60;
    int endMinute = 17 * 60;
    QStringList command; // commandSucceeds: the program, then its arguments; holds while it exits with 0
    int intervalSeconds = 30; // commandSucceeds; never below the minimum

    friend bool operator==(const RuleCondition&, const RuleCondition&) = default;
};

enum class RuleMatch { all, any };

template <> struct RawValues<RuleMatch> {
    static constexpr std::array<std::pair<RuleMatch, const char*>, 2> cases { {
        { RuleMatch::all, "all" },
        { RuleMatch::any, "any" },
    } };
};

// "Show in the menu bar while …": whatever its shelf, the item shows while the rule holds.
struct ItemRule {
    static constexpr qsizetype mostConditions = 32;

    RuleMatch match = RuleMatch::all;
    QList<RuleCondition> conditions;

    // The rule as a layout keeps it: each condition with only its kind's fields (the others at their
    // defaults), names cut to their bounds, a battery level within 1-99 % and a command's interval within
    // its range. None for a rule no layout holds: without conditions or with too many, a time outside the
    // day, a command that is empty or beyond its bounds.
    std::optional<ItemRule> normalized() const;

    QJsonObject toJson() const;
    static std::optional<ItemRule> fromJson(const QJsonValue& value);

    friend bool operator==(const ItemRule&, const ItemRule&) = default;
};

} // namespace tuckbay
