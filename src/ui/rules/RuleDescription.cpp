/*
 * Turns rules and their conditions into translated text, and a command's parts into one line of
 * text. The sentence for a rule is put together from those of its conditions, and the one for a
 * command condition takes in commandLine(). No state is kept between calls.
 */
#include "ui/rules/RuleDescription.h"

#include <QCoreApplication>
#include <QTime>
#include <algorithm>

namespace tuckbay::ui {

namespace {

    QString quoted(const QString& text)
    {
        return QCoreApplication::translate("RuleDescription", "“%1”").arg(text);
    }

    // Expects 0 to 1439. 545 gives hour 9 and minute 5, hence "09:05"; 1440 would give hour 24,
    // which is no valid QTime and prints as an empty string.
    QString clockTime(int minuteOfDay)
    {
        return QTime(minuteOfDay / 60, minuteOfDay % 60).toString(QStringLiteral("HH:mm"));
    }

} // namespace

// The wording holds no values, since a kind can be picked before its fields are filled in;
// describe() is what puts the values in. Without a default case, a compiler that checks enum
// switches can point out a kind that has no name here.
QString displayName(RuleConditionKind kind)
{
    switch (kind) {
    case RuleConditionKind::ownApplicationFrontmost:
        return QCoreApplication::translate("RuleDescription", "Its app is frontmost");
    case RuleConditionKind::applicationRunning:
        return QCoreApplication::translate("RuleDescription", "An app is running");
    case RuleConditionKind::batteryBelow:
        return QCoreApplication::translate("RuleDescription", "Battery is below");
    case RuleConditionKind::onBatteryPower:
        return QCoreApplication::translate("RuleDescription", "On battery power");
    case RuleConditionKind::networkInterfaceUp:
        return QCoreApplication::translate("RuleDescription", "A network interface is up");
    case RuleConditionKind::focusModeOn:
        return QCoreApplication::translate("RuleDescription", "A Focus mode is on");
    case RuleConditionKind::timeOfDay:
        return QCoreApplication::translate("RuleDescription", "Time of day");
    case RuleConditionKind::commandSucceeds:
        return QCoreApplication::translate("RuleDescription", "A command succeeds");
    }
    Q_UNREACHABLE();
    return {};
}

QString describe(const RuleCondition& condition)
{
    switch (condition.kind) {
    case RuleConditionKind::ownApplicationFrontmost:
        return QCoreApplication::translate("RuleDescription", "Its app is frontmost");
    case RuleConditionKind::applicationRunning:
        return QCoreApplication::translate("RuleDescription", "%1 is running")
            .arg(quoted(condition.bundleIdentifier));
    case RuleConditionKind::batteryBelow:
        // arg() replaces only a % followed by a digit, so the last % stays as text: 35 gives
        // "Battery below 35 %".
        return QCoreApplication::translate("RuleDescription", "Battery below %1 %")
            .arg(condition.batteryPercent);
    case RuleConditionKind::onBatteryPower:
        return QCoreApplication::translate("RuleDescription", "On battery power");
    case RuleConditionKind::networkInterfaceUp:
        return QCoreApplication::translate("RuleDescription", "%1 is up")
            .arg(quoted(condition.interfaceName));
    case RuleConditionKind::focusModeOn:
        // An empty name stands for any Focus mode, so it gets a sentence of its own instead of a
        // pair of quotes with nothing in them.
        return condition.focusMode.isEmpty()
            ? QCoreApplication::translate("RuleDescription", "A Focus mode is on")
            : QCoreApplication::translate("RuleDescription", "Focus %1 is on")
                  .arg(quoted(condition.focusMode));
    case RuleConditionKind::timeOfDay:
        return QCoreApplication::translate("RuleDescription", "Between %1 and %2")
            .arg(clockTime(condition.startMinute), clockTime(condition.endMinute));
    case RuleConditionKind::commandSucceeds:
        return QCoreApplication::translate("RuleDescription", "%1 exits with 0")
            .arg(quoted(commandLine(condition.command)));
    }
    Q_UNREACHABLE();
    return {};
}

QString describe(const ItemRule& rule)
{
    // For a single condition, all and any mean the same, so its sentence stands alone. Two
    // conditions give, for instance, "Any of these: Battery below 35 %; On battery power".
    if (rule.conditions.size() == 1)
        return describe(rule.conditions.first());
    QStringList sentences;
    for (const RuleCondition& condition : rule.conditions)
        sentences.append(describe(condition));
    const QString list = sentences.join(QCoreApplication::translate("RuleDescription", "; "));
    return rule.match == RuleMatch::all
        ? QCoreApplication::translate("RuleDescription", "All of these: %1").arg(list)
        : QCoreApplication::translate("RuleDescription", "Any of these: %1").arg(list);
}

QString commandLine(const QStringList& command)
{
    QStringList parts;
    for (QString part : command) {
        // A part such as -c1 goes through bare. An empty part is not plain either: it comes out as
        // two quotes, as bare it would leave no trace but a space.
        const bool plain = !part.isEmpty() && !part.contains(u'"')
            && std::none_of(part.cbegin(), part.cend(), [](QChar c) { return c.isSpace(); });
        if (plain) {
            parts.append(part);
            continue;
        }
        // The inner quotes are tripled before the outer pair is added, or the outer pair would be
        // tripled as well: a"b becomes "a"""b".
        part.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
        parts.append(u'"' + part + u'"');
    }
    return parts.join(u' ');
}

} // namespace tuckbay::ui
