/*
 * Converts item rules to and from JSON and reduces them to the form a layout keeps. Reading runs
 * from fromJson through conditionFromJson and readFields, which check that fields are there and of
 * the right type, and ends in normalized, which checks ranges and bounds. One condition that fails
 * at either stage drops the whole rule, so a rule never loads with a part missing. toJson writes
 * the fields as they stand, without normalizing first. The switches in normalizedCondition,
 * conditionToJson and readFields must agree on which fields belong to a kind, so a new kind needs
 * a branch in each.
 */
#include "core/models/ItemRule.h"

#include "core/common/BoundedText.h"
#include "core/models/JsonFields.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

namespace {

    // Valid minutes run from 0 to 1439. 1440 is refused, so a range that ends at midnight has 0 as
    // its end.
    bool isMinuteOfDay(int minute)
    {
        return minute >= 0 && minute < RuleCondition::minutesPerDay;
    }

    // Checks only the number of parts and the length of each, counted in UTF-16 units: 64 parts
    // pass and 65 do not, a part of 1024 passes and one of 1025 does not.
    bool isRunnable(const QStringList& command)
    {
        return !command.isEmpty() && command.size() <= RuleCondition::mostCommandParts
            && std::ranges::all_of(command,
                [](const QString& part) { return part.size() <= RuleCondition::longestCommandPart; });
    }

    // The condition with its kind's fields and nothing else; none when those cannot be kept.
    std::optional<RuleCondition> normalizedCondition(const RuleCondition& condition)
    {
        // Starting from a default condition drops values left over from another kind, so two
        // conditions that differ only in such leftovers compare equal once normalized.
        RuleCondition kept;
        kept.kind = condition.kind;
        switch (condition.kind) {
        case RuleConditionKind::ownApplicationFrontmost:
        case RuleConditionKind::onBatteryPower:
            break;
        case RuleConditionKind::applicationRunning:
            kept.bundleIdentifier = boundedText(condition.bundleIdentifier, longestIdentifier);
            break;
        case RuleConditionKind::batteryBelow:
            // 0 becomes 1 and 250 becomes 99. A threshold of 0 could never hold, as no level lies
            // below it.
            kept.batteryPercent = std::clamp(condition.batteryPercent, 1, 99);
            break;
        case RuleConditionKind::networkInterfaceUp:
            kept.interfaceName = boundedText(condition.interfaceName, longestName);
            break;
        case RuleConditionKind::focusModeOn:
            kept.focusMode = boundedText(condition.focusMode, longestName);
            break;
        case RuleConditionKind::timeOfDay:
            // Times are refused rather than clamped, since a moved time would be a different rule.
            // A start after the end passes: 1320 to 360 means 22:00 to 06:00.
            if (!isMinuteOfDay(condition.startMinute) || !isMinuteOfDay(condition.endMinute))
                return std::nullopt;
            kept.startMinute = condition.startMinute;
            kept.endMinute = condition.endMinute;
            break;
        case RuleConditionKind::commandSucceeds:
            if (!isRunnable(condition.command))
                return std::nullopt;
            kept.command = condition.command;
            // Unlike the command itself, the interval is pulled into range: 5 becomes 10 and
            // 100000 becomes 86400.
            kept.intervalSeconds = std::clamp(condition.intervalSeconds,
                RuleCondition::minimumCommandIntervalSeconds, RuleCondition::maximumCommandIntervalSeconds);
            break;
        }
        return kept;
    }

    QJsonObject conditionToJson(const RuleCondition& condition)
    {
        // The kind is written first of all because the reader needs it to know which other keys to
        // expect. The keys below must stay spelled as in readFields.
        QJsonObject object { { "kind", rawValue(condition.kind) } };
        switch (condition.kind) {
        case RuleConditionKind::ownApplicationFrontmost:
        case RuleConditionKind::onBatteryPower:
            break;
        case RuleConditionKind::applicationRunning:
            object.insert("bundleIdentifier", condition.bundleIdentifier);
            break;
        case RuleConditionKind::batteryBelow:
            object.insert("batteryPercent", condition.batteryPercent);
            break;
        case RuleConditionKind::networkInterfaceUp:
            object.insert("interfaceName", condition.interfaceName);
            break;
        case RuleConditionKind::focusModeOn:
            object.insert("focusMode", condition.focusMode);
            break;
        case RuleConditionKind::timeOfDay:
            object.insert("startMinute", condition.startMinute);
            object.insert("endMinute", condition.endMinute);
            break;
        case RuleConditionKind::commandSucceeds:
            object.insert("command", QJsonArray::fromStringList(condition.command));
            object.insert("intervalSeconds", condition.intervalSeconds);
            break;
        }
        return object;
    }

    // Numbers beyond an int are refused rather than wrapped.
    std::optional<int> readInt(const QJsonValue& value)
    {
        const auto number = json::readInt64(value);
        // The comparison is done in 64 bits, before the cast. Without it 4294967297 would come out
        // as 1.
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*number);
    }

    // One element that is not a string refuses the whole list, because leaving it out would shift
    // the arguments after it. An empty array reads as an empty list here and is refused later by
    // isRunnable.
    std::optional<QStringList> readStrings(const QJsonValue& value)
    {
        if (!value.isArray())
            return std::nullopt;
        QStringList strings;
        for (const QJsonValue& element : value.toArray()) {
            if (!element.isString())
                return std::nullopt;
            strings.append(element.toString());
        }
        return strings;
    }

    // Reads the kind's fields into `condition`; false when one is missing or of the wrong type.
    bool readFields(const QJsonObject& object, RuleCondition& condition)
    {
        // Both helpers overwrite the field even when the read fails, with an empty text or 0, so a
        // default such as 20 % never stands in for a missing key. The returned flag is what tells
        // success from failure.
        const auto text = [&](QLatin1StringView key, QString& field) {
            const auto read = json::readString(object.value(key));
            field = read.value_or(QString());
            return read.has_value();
        };
        const auto integer = [&](QLatin1StringView key, int& field) {
            const auto read = readInt(object.value(key));
            field = read.value_or(0);
            return read.has_value();
        };
        switch (condition.kind) {
        case RuleConditionKind::ownApplicationFrontmost:
        case RuleConditionKind::onBatteryPower:
            return true;
        case RuleConditionKind::applicationRunning:
            return text("bundleIdentifier"_L1, condition.bundleIdentifier);
        case RuleConditionKind::batteryBelow:
            return integer("batteryPercent"_L1, condition.batteryPercent);
        case RuleConditionKind::networkInterfaceUp:
            return text("interfaceName"_L1, condition.interfaceName);
        case RuleConditionKind::focusModeOn:
            return text("focusMode"_L1, condition.focusMode);
        case RuleConditionKind::timeOfDay:
            // When the start fails, the end is not read and keeps its default. That does no harm,
            // as the caller discards the condition on false.
            return integer("startMinute"_L1, condition.startMinute)
                && integer("endMinute"_L1, condition.endMinute);
        case RuleConditionKind::commandSucceeds: {
            const auto command = readStrings(object.value("command"_L1));
            condition.command = command.value_or(QStringList());
            return command && integer("intervalSeconds"_L1, condition.intervalSeconds);
        }
        }
        // Reached only by a kind outside the enumeration, since every case above returns.
        return false;
    }

    std::optional<RuleCondition> conditionFromJson(const QJsonValue& value)
    {
        // toObject() gives an empty object for any other type, so the lookup that follows finds
        // nothing and the isObject() test can wait until after it.
        const QJsonObject object = value.toObject();
        const auto kind = json::readRawValue<RuleConditionKind>(object.value("kind"_L1));
        if (!value.isObject() || !kind)
            return std::nullopt;
        RuleCondition condition;
        // The kind has to be set before readFields runs, which switches on it.
        condition.kind = *kind;
        if (!readFields(object, condition))
            return std::nullopt;
        return condition;
    }

} // namespace

std::optional<ItemRule> ItemRule::normalized() const
{
    // 32 conditions pass, 33 do not. An empty list is refused because it gives "all" or "any"
    // nothing to decide on.
    if (conditions.isEmpty() || conditions.size() > mostConditions)
        return std::nullopt;
    ItemRule kept { match, {} };
    for (const RuleCondition& condition : conditions) {
        const auto keptCondition = normalizedCondition(condition);
        if (!keptCondition)
            return std::nullopt;
        kept.conditions.append(*keptCondition);
    }
    return kept;
}

QJsonObject ItemRule::toJson() const
{
    QJsonArray conditionArray;
    for (const RuleCondition& condition : conditions)
        conditionArray.append(conditionToJson(condition));
    return { { "match", rawValue(match) }, { "conditions", conditionArray } };
}

std::optional<ItemRule> ItemRule::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto match = json::readRawValue<RuleMatch>(object.value("match"_L1));
    const QJsonValue conditionArray = object.value("conditions"_L1);
    if (!value.isObject() || !match || !conditionArray.isArray())
        return std::nullopt;
    ItemRule rule { *match, {} };
    for (const QJsonValue& element : conditionArray.toArray()) {
        const auto condition = conditionFromJson(element);
        if (!condition)
            return std::nullopt;
        rule.conditions.append(*condition);
    }
    // The count and range checks happen only here, after every condition has been read. A battery
    // level of 0 in the file thus loads as 1, while a start minute of 1440 makes the rule fail.
    return rule.normalized();
}

} // namespace tuckbay
