/*
 * Works out the set of item identifiers whose rules hold and signals when that set differs from
 * the last one. A system or workspace signal updates one cached fact and then leads to evaluate(),
 * which judges the items from those facts, the clock and the latest command results. setRules() is
 * the other way in: it brings the commands and the boundary timer in line with the new items
 * before it evaluates. Since conditions read the caches, a fact must be stored before evaluate()
 * runs.
 */
#include "core/rules/RuleEvaluator.h"

#include "core/platform/Workspace.h"
#include "core/rules/CommandCondition.h"

#include <algorithm>

namespace tuckbay {

namespace {

    constexpr int minutesPerDay = 24 * 60;

    // Both ends must lie in 0 to 1439, so 1440 is refused. Equal ends are no window either: such a
    // condition never holds and sets no wake-up.
    bool isTimeWindow(const RuleCondition& condition)
    {
        const auto isMinute = [](int minute) { return minute >= 0 && minute < minutesPerDay; };
        return condition.kind == RuleConditionKind::timeOfDay && isMinute(condition.startMinute)
            && isMinute(condition.endMinute) && condition.startMinute != condition.endMinute;
    }

    // From the start up to, not including, the end; an end before the start spans midnight.
    bool isWithin(const RuleCondition& window, int minute)
    {
        if (window.startMinute < window.endMinute)
            return minute >= window.startMinute && minute < window.endMinute;
        // From 1320 (22:00) to 360 (06:00), minute 1380 passes the first test and 120 the second,
        // while 720 passes neither.
        return minute >= window.startMinute || minute < window.endMinute;
    }

    int minuteOfDay(const QDateTime& localTime)
    {
        return localTime.time().hour() * 60 + localTime.time().minute();
    }

    // The first time after `now` that the local clock shows `minute`.
    QDateTime nextAt(const QDateTime& now, int minute)
    {
        const QTime time(minute / 60, minute % 60);
        const QDateTime today(now.date(), time);
        // Strictly later, so at exactly 09:00 the next 09:00 is tomorrow's; today's would give the
        // timer a delay of zero again and again.
        return today > now ? today : QDateTime(now.date().addDays(1), time);
    }

    QSet<QString> namesOf(const QList<NetworkInterface>& interfaces)
    {
        QSet<QString> names;
        for (const NetworkInterface& interface : interfaces)
            names.insert(interface.name);
        return names;
    }

} // namespace

RuleEvaluator::RuleEvaluator(SystemState& system, Workspace& workspace, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_system(system)
    , m_workspace(workspace)
    , m_clock(clock)
    , m_battery(system.battery())
    , m_interfacesUp(namesOf(system.networkInterfacesUp()))
    , m_focusMode(system.focusMode())
    , m_frontmost(system.frontmostApplication())
{
    for (const RunningApplication& application : workspace.runningApplications()) {
        if (application.bundleIdentifier)
            m_runningBundles.insert(application.processIdentifier, *application.bundleIdentifier);
    }
    connect(&system, &SystemState::batteryChanged, this, [this] {
        m_battery = m_system.battery();
        evaluate();
    });
    connect(&system, &SystemState::networkInterfacesChanged, this, [this] {
        m_interfacesUp = namesOf(m_system.networkInterfacesUp());
        evaluate();
    });
    connect(&system, &SystemState::focusModeChanged, this, [this] {
        m_focusMode = m_system.focusMode();
        evaluate();
    });
    connect(&system, &SystemState::frontmostApplicationChanged, this, [this] {
        m_frontmost = m_system.frontmostApplication();
        evaluate();
    });
    connect(
        &workspace, &Workspace::didLaunchApplication, this, [this](const RunningApplication& application) {
            if (application.bundleIdentifier) {
                m_runningBundles.insert(application.processIdentifier, *application.bundleIdentifier);
                evaluate();
            }
        });
    connect(
        &workspace, &Workspace::didTerminateApplication, this, [this](const RunningApplication& application) {
            // remove() reports whether the pid was known. Keying by pid keeps a bundle running
            // when only one of its two processes ends.
            if (m_runningBundles.remove(application.processIdentifier))
                evaluate();
        });
}

// Defined here because destroying m_commands needs the full CommandCondition type, which the
// header only declares.
RuleEvaluator::~RuleEvaluator() = default;

void RuleEvaluator::setRules(QList<RuledItem> items)
{
    // The layout changes far more often than its rules: each discovery passes them again.
    if (items == m_items)
        return;
    m_items = std::move(items);
    keepCommands();
    wakeAtNextBoundary();
    evaluate();
}

void RuleEvaluator::keepCommands()
{
    std::map<QStringList, Clock::Seconds> intervals;
    for (const RuledItem& item : std::as_const(m_items)) {
        for (const RuleCondition& condition : item.rule.conditions) {
            if (condition.kind != RuleConditionKind::commandSucceeds || condition.command.isEmpty())
                continue;
            const Clock::Seconds interval(condition.intervalSeconds);
            const auto [found, added] = intervals.emplace(condition.command, interval);
            // emplace() leaves an entry that is already there, so two rules asking for the same
            // command every 60 and every 30 seconds end up with 30.
            found->second = std::min(found->second, interval);
        }
    }
    // Dropping an entry destroys its condition, which also kills a run in progress.
    std::erase_if(m_commands, [&](const auto& command) { return !intervals.contains(command.first); });
    for (const auto& [command, interval] : intervals) {
        // operator[] adds an empty pointer for a new command; a filled one marks a command that
        // was kept, whose process and result carry on.
        auto& kept = m_commands[command];
        if (kept) {
            kept->setInterval(interval);
            continue;
        }
        kept = std::make_unique<CommandCondition>(command, interval, m_clock);
        connect(kept.get(), &CommandCondition::holdsChanged, this, &RuleEvaluator::evaluate);
    }
}

void RuleEvaluator::wakeAtNextBoundary()
{
    m_boundaryWake.reset();
    const QDateTime now = m_clock.currentDateTime().toLocalTime();
    std::optional<QDateTime> next;
    for (const RuledItem& item : std::as_const(m_items)) {
        for (const RuleCondition& condition : item.rule.conditions) {
            if (!isTimeWindow(condition))
                continue;
            // The answer can flip at either end. At 16:00, a window from 09:00 to 17:00 gives
            // 17:00 today and 09:00 tomorrow, and the earlier one wins.
            for (const int minute : { condition.startMinute, condition.endMinute }) {
                const QDateTime boundary = nextAt(now, minute);
                if (!next || boundary < *next)
                    next = boundary;
            }
        }
    }
    if (!next)
        return;
    // The timer repeats but serves for one wake: its callback replaces it with one for the
    // following boundary. Should it fire a little early, the same boundary is still ahead and is
    // waited for again.
    m_boundaryWake = m_clock.startRepeating(std::chrono::milliseconds(now.msecsTo(*next)), [this] {
        evaluate();
        wakeAtNextBoundary();
    });
}

void RuleEvaluator::evaluate()
{
    QSet<QString> shown;
    for (const RuledItem& item : std::as_const(m_items)) {
        if (holds(item))
            shown.insert(item.rawID);
    }
    if (shown == m_shown)
        return;
    // Stored before the signal, so that a listener calling shownItems() gets the new set.
    m_shown = std::move(shown);
    emit shownItemsChanged();
}

bool RuleEvaluator::holds(const RuledItem& item) const
{
    const QList<RuleCondition>& conditions = item.rule.conditions;
    // all_of() is true for an empty list, which would show an item whose rule has no conditions.
    if (conditions.isEmpty())
        return false;
    const auto conditionHolds = [&](const RuleCondition& condition) { return holds(condition, item); };
    return item.rule.match == RuleMatch::all ? std::ranges::all_of(conditions, conditionHolds)
                                             : std::ranges::any_of(conditions, conditionHolds);
}

bool RuleEvaluator::holds(const RuleCondition& condition, const RuledItem& item) const
{
    switch (condition.kind) {
    case RuleConditionKind::ownApplicationFrontmost:
        // Two absent identifiers compare equal, so the item's own is checked first; otherwise an
        // item without one would match a frontmost application without one.
        return item.bundleIdentifier && m_frontmost && m_frontmost->bundleIdentifier == item.bundleIdentifier;
    case RuleConditionKind::applicationRunning:
        return isRunning(condition.bundleIdentifier);
    case RuleConditionKind::batteryBelow:
        // Strictly below: a limit of 20 holds at 19 percent and not at 20. Without a battery it
        // does not hold.
        return m_battery && m_battery->percent < condition.batteryPercent;
    case RuleConditionKind::onBatteryPower:
        return m_battery && m_battery->onBattery;
    case RuleConditionKind::networkInterfaceUp:
        return m_interfacesUp.contains(condition.interfaceName);
    case RuleConditionKind::focusModeOn:
        return m_focusMode && (condition.focusMode.isEmpty() || *m_focusMode == condition.focusMode);
    case RuleConditionKind::timeOfDay:
        return isTimeWindow(condition)
            && isWithin(condition, minuteOfDay(m_clock.currentDateTime().toLocalTime()));
    case RuleConditionKind::commandSucceeds: {
        const auto command = m_commands.find(condition.command);
        return command != m_commands.end() && command->second->holds();
    }
    }
    return false;
}

bool RuleEvaluator::isRunning(const QString& bundleIdentifier) const
{
    return std::find(m_runningBundles.cbegin(), m_runningBundles.cend(), bundleIdentifier)
        != m_runningBundles.cend();
}

} // namespace tuckbay
