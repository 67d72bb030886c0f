/*
 * Keeps a draft of one item's rule apart from the store, so that edits can be checked and dropped
 * freely. The draft starts as a copy of the saved rule and reaches the store only through save(),
 * which refuses it while problems() has anything to say. The setters announce real changes only:
 * draftChanged for any change, preceded by conditionsChanged when a condition is added or removed
 * or changes its kind. Setters for a single value share edit(), which checks the index and
 * compares old with new.
 */
#include "ui/rules/RuleEditorModel.h"

#include "core/storage/ShelfStore.h"

#include <QProcess>
#include <algorithm>

namespace tuckbay::ui {

namespace {

    // Returns a copy, so editing does not touch the stored rule. An item that is unknown to the
    // store, or known but without a rule, starts with one default condition, which gives the
    // editor a first row to fill in.
    ItemRule startingRule(const ShelfStore& store, const QString& rawID)
    {
        const auto found = store.assignments().find(rawID);
        if (found != store.assignments().end() && found->second.rule)
            return *found->second.rule;
        return { RuleMatch::all, { RuleCondition() } };
    }

} // namespace

// The draft is looked up with m_rawID because the parameter has already been moved from. Members
// are initialised in the order of their declaration, so m_rawID must be declared before m_draft.
RuleEditorModel::RuleEditorModel(ShelfStore& store, QString rawID, QString itemName, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_rawID(std::move(rawID))
    , m_itemName(std::move(itemName))
    , m_draft(startingRule(store, m_rawID))
{
}

bool RuleEditorModel::hasSavedRule() const
{
    const auto found = m_store.assignments().find(m_rawID);
    return found != m_store.assignments().end() && found->second.rule.has_value();
}

void RuleEditorModel::setMatch(RuleMatch match)
{
    if (m_draft.match == match)
        return;
    m_draft.match = match;
    emit draftChanged();
}

void RuleEditorModel::addCondition()
{
    if (!canAddCondition())
        return;
    m_draft.conditions.append(RuleCondition());
    emit conditionsChanged();
    emit draftChanged();
}

void RuleEditorModel::removeCondition(qsizetype index)
{
    if (index < 0 || index >= m_draft.conditions.size())
        return;
    m_draft.conditions.removeAt(index);
    emit conditionsChanged();
    emit draftChanged();
}

// Only the kind changes; the values of the other kinds stay in the condition. A bundle identifier
// typed earlier is there again after switching to another kind and back.
void RuleEditorModel::setKind(qsizetype index, RuleConditionKind kind)
{
    if (index < 0 || index >= m_draft.conditions.size() || m_draft.conditions[index].kind == kind)
        return;
    m_draft.conditions[index].kind = kind;
    emit conditionsChanged();
    emit draftChanged();
}

void RuleEditorModel::setBundleIdentifier(qsizetype index, const QString& bundleIdentifier)
{
    edit(index, [&](RuleCondition& condition) { condition.bundleIdentifier = bundleIdentifier.trimmed(); });
}

void RuleEditorModel::setBatteryPercent(qsizetype index, int percent)
{
    edit(index, [&](RuleCondition& condition) { condition.batteryPercent = percent; });
}

void RuleEditorModel::setInterfaceName(qsizetype index, const QString& name)
{
    edit(index, [&](RuleCondition& condition) { condition.interfaceName = name.trimmed(); });
}

void RuleEditorModel::setFocusMode(qsizetype index, const QString& name)
{
    edit(index, [&](RuleCondition& condition) { condition.focusMode = name.trimmed(); });
}

void RuleEditorModel::setTimeWindow(qsizetype index, int startMinute, int endMinute)
{
    edit(index, [&](RuleCondition& condition) {
        condition.startMinute = startMinute;
        condition.endMinute = endMinute;
    });
}

void RuleEditorModel::setCommandLine(qsizetype index, const QString& commandLine)
{
    // Quotes group words and do not become part of them: say "good day" splits into the two parts
    // say and good day.
    edit(index, [&](RuleCondition& condition) { condition.command = QProcess::splitCommand(commandLine); });
}

void RuleEditorModel::setIntervalSeconds(qsizetype index, int seconds)
{
    edit(index, [&](RuleCondition& condition) {
        condition.intervalSeconds = std::clamp(seconds, RuleCondition::minimumCommandIntervalSeconds,
            RuleCondition::maximumCommandIntervalSeconds);
    });
}

void RuleEditorModel::edit(qsizetype index, const std::function<void(RuleCondition&)>& change)
{
    if (index < 0 || index >= m_draft.conditions.size())
        return;
    // The change is tried on a copy, so that an edit without effect stays silent. Typing a space
    // after utun3, for example, trims to the same name, and no signal goes out.
    RuleCondition condition = m_draft.conditions[index];
    change(condition);
    if (condition == m_draft.conditions[index])
        return;
    m_draft.conditions[index] = condition;
    emit draftChanged();
}

QStringList RuleEditorModel::problems() const
{
    // A list without conditions has no row to blame, so it gets a problem of its own; this is also
    // what keeps save() from storing an empty rule.
    if (m_draft.conditions.isEmpty())
        return { tr("Add a condition for the item to show.") };
    QStringList problems;
    for (qsizetype i = 0; i < m_draft.conditions.size(); ++i) {
        for (const QString& problem : problemsOf(m_draft.conditions[i]))
            problems.append(tr("Condition %1: %2").arg(i + 1).arg(problem));
    }
    return problems;
}

QStringList RuleEditorModel::problemsOf(const RuleCondition& condition) const
{
    switch (condition.kind) {
    case RuleConditionKind::ownApplicationFrontmost:
    case RuleConditionKind::onBatteryPower:
    case RuleConditionKind::focusModeOn: // no name is any Focus mode
        return {};
    case RuleConditionKind::applicationRunning:
        if (condition.bundleIdentifier.isEmpty())
            return { tr("Enter the bundle identifier of an app.") };
        return {};
    case RuleConditionKind::batteryBelow:
        if (condition.batteryPercent < 1 || condition.batteryPercent > 99)
            return { tr("The battery level must be between 1 % and 99 %.") };
        return {};
    case RuleConditionKind::networkInterfaceUp:
        if (condition.interfaceName.isEmpty())
            return { tr("Enter the name of a network interface.") };
        return {};
    case RuleConditionKind::timeOfDay:
        // Only equal ends are refused. A start later than the end, such as 1320 and 360 for 22:00
        // to 06:00, passes.
        if (condition.startMinute == condition.endMinute)
            return { tr("The time window must not start and end at the same time.") };
        return {};
    case RuleConditionKind::commandSucceeds: {
        // A quoted blank splits into one part that holds just white space, so the list is not
        // empty and yet names no program. Without a program the limits below do not matter, hence
        // the early return; those two can be reported together.
        if (condition.command.isEmpty() || condition.command.first().trimmed().isEmpty())
            return { tr("Enter a command to run.") };
        QStringList problems;
        if (condition.command.size() > RuleCondition::mostCommandParts)
            problems.append(tr("A command can have at most %1 words.").arg(RuleCondition::mostCommandParts));
        if (std::ranges::any_of(condition.command,
                [](const QString& part) { return part.size() > RuleCondition::longestCommandPart; }))
            problems.append(tr("Each word of a command can be at most %1 characters long.")
                                .arg(RuleCondition::longestCommandPart));
        return problems;
    }
    }
    Q_UNREACHABLE();
    return {};
}

// Checks the draft itself rather than relying on the caller to have disabled its button. False
// means that nothing was written.
bool RuleEditorModel::save()
{
    if (!problems().isEmpty())
        return false;
    m_store.setItemRule(m_rawID, m_draft);
    return true;
}

// Leaves the draft as it is, so a later save() would store that rule again.
void RuleEditorModel::removeRule()
{
    m_store.setItemRule(m_rawID, std::nullopt);
}

} // namespace tuckbay::ui
