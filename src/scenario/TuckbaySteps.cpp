/*
 * Checks the tuckbay steps of a scenario against a table of actions, so that a mistake is found
 * before the first step runs. checkTuckbaySteps() goes through the steps in order and gives the
 * JSON of each Tuckbay step to problemWith(), which looks up the action and compares keys in both
 * directions: what the step has against the table, then what the table wants against the step. The
 * first problem ends the check and is returned with the step's index in front. Nothing is kept
 * between calls but the table.
 */
#include "scenario/TuckbaySteps.h"

#include "sim/ScenarioReader.h"

#include <map>
#include <vector>

namespace tuckbay {

namespace {

    // One key that an action takes besides `tuckbay` itself. `required` and `nullable` are
    // independent: the alias of setAlias has to be there, but may hold null.
    struct ActionKey {
        QString name;
        bool required;
        QJsonValue::Type type; // Undefined for any JSON value
        bool nullable = false;
    };

    // The table is built on the first call and then shared. An action with an empty list takes no
    // key but `tuckbay`.
    const std::map<QString, std::vector<ActionKey>>& actions()
    {
        static const std::map<QString, std::vector<ActionKey>> actions = {
            { QStringLiteral("openShelf"), {} },
            { QStringLiteral("closeShelf"), {} },
            { QStringLiteral("refresh"), {} },
            { QStringLiteral("sync"), {} },
            { QStringLiteral("runDiagnostics"), {} },
            { QStringLiteral("quit"), {} },
            { QStringLiteral("clickTile"),
                { { QStringLiteral("rawID"), true, QJsonValue::String },
                    { QStringLiteral("secondary"), false, QJsonValue::Bool } } },
            { QStringLiteral("moveItem"),
                { { QStringLiteral("rawID"), true, QJsonValue::String },
                    { QStringLiteral("toShelf"), true, QJsonValue::String } } },
            { QStringLiteral("setSetting"),
                { { QStringLiteral("key"), true, QJsonValue::String },
                    { QStringLiteral("value"), true, QJsonValue::Undefined } } },
            { QStringLiteral("createShelf"),
                { { QStringLiteral("name"), true, QJsonValue::String },
                    { QStringLiteral("accent"), false, QJsonValue::String } } },
            { QStringLiteral("setAlias"),
                { { QStringLiteral("rawID"), true, QJsonValue::String },
                    { QStringLiteral("alias"), true, QJsonValue::String, true } } },
            { QStringLiteral("renameShelf"),
                { { QStringLiteral("id"), true, QJsonValue::String },
                    { QStringLiteral("name"), true, QJsonValue::String } } },
            { QStringLiteral("deleteShelf"), { { QStringLiteral("id"), true, QJsonValue::String } } },
            { QStringLiteral("setAlwaysHidden"),
                { { QStringLiteral("rawID"), true, QJsonValue::String },
                    { QStringLiteral("alwaysHidden"), true, QJsonValue::Bool } } },
        };
        return actions;
    }

    // The problem with one step, as "key: problem"; none when the driver can act it out.
    std::optional<QString> problemWith(const QJsonObject& step)
    {
        // A missing action, or one that is not a string, becomes an empty name here; the table has
        // no such entry, so it is reported as unknown.
        const QString action = step.value(QStringLiteral("tuckbay")).toString();
        const auto found = actions().find(action);
        if (found == actions().end())
            return QStringLiteral("tuckbay: unknown action \"%1\"").arg(action);
        // Unknown keys come first, so a misspelt optional key is reported rather than ignored. A
        // moveItem step with "toShelve" gets "toShelve: unknown key", not "toShelf: missing".
        for (auto it = step.begin(); it != step.end(); ++it) {
            const bool known = it.key() == QLatin1StringView("tuckbay")
                || std::any_of(found->second.cbegin(), found->second.cend(),
                    [&](const ActionKey& key) { return key.name == it.key(); });
            if (!known)
                return it.key() + QStringLiteral(": unknown key");
        }
        for (const ActionKey& key : found->second) {
            if (!step.contains(key.name)) {
                if (key.required)
                    return key.name + QStringLiteral(": missing");
                continue;
            }
            const QJsonValue value = step.value(key.name);
            // Undefined in the table lets even null through, as for the value of setSetting.
            if (key.type == QJsonValue::Undefined || value.type() == key.type
                || (key.nullable && value.isNull()))
                continue;
            const QString expected = key.nullable
                ? sim::ScenarioReader::typeName(key.type) + QStringLiteral(" or null")
                : sim::ScenarioReader::typeName(key.type);
            return QStringLiteral("%1: expected %2, got %3")
                .arg(key.name, expected, sim::ScenarioReader::typeName(value.type()));
        }
        return std::nullopt;
    }

} // namespace

std::optional<QString> checkTuckbaySteps(const sim::Scenario& scenario)
{
    for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
        const auto* step = std::get_if<sim::step::Tuckbay>(&scenario.steps[index]);
        if (!step)
            continue;
        // The index counts steps of every kind: a bad Tuckbay step after two waits is steps[2]. It
        // is filled in first, so a percent sign in the problem's text is not taken for a
        // placeholder.
        if (const std::optional<QString> problem = problemWith(step->step))
            return QStringLiteral("steps[%1].%2").arg(index).arg(*problem);
    }
    return std::nullopt;
}

} // namespace tuckbay
