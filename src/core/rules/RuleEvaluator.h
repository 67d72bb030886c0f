#pragma once

#include "core/async/Clock.h"
#include "core/models/ItemRule.h"
#include "core/platform/SystemState.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <map>
#include <memory>

namespace tuckbay {

class CommandCondition;
class Workspace;

// An item with a rule, and the application the item belongs to.
struct RuledItem {
    QString rawID;
    std::optional<QString> bundleIdentifier;
    ItemRule rule;

    friend bool operator==(const RuledItem&, const RuledItem&) = default;
};

// Which items' rules hold now. It reads each fact of the system when the fact's change signal comes and
// only then works the rules out again, so that nothing costs anything while nothing changes: the only
// timers are one wake-up at the next start or end of a time window and the runs of command conditions.
// A rule without conditions never holds. Main thread only.
class RuleEvaluator final : public QObject {
    Q_OBJECT

public:
    RuleEvaluator(SystemState& system, Workspace& workspace, Clock& clock, QObject* parent = nullptr);
    ~RuleEvaluator() override;

    // Command conditions that stay keep their runs and their results.
    void setRules(QList<RuledItem> items);
    // The raw identifiers of the items whose rules hold.
    QSet<QString> shownItems() const { return m_shown; }

signals:
    void shownItemsChanged();

private:
    bool holds(const RuledItem& item) const;
    bool holds(const RuleCondition& condition, const RuledItem& item) const;
    bool isRunning(const QString& bundleIdentifier) const;
    // Makes the commands of the rules run, each distinct one once, at the shortest of its intervals.
    void keepCommands();
    void wakeAtNextBoundary();
    void evaluate();

    SystemState& m_system;
    Workspace& m_workspace;
    Clock& m_clock;
    QList<RuledItem> m_items;

    // The facts as they were when their signals last came.
    std::optional<BatteryState> m_battery;
    QSet<QString> m_interfacesUp;
    std::optional<QString> m_focusMode;
    std::optional<FrontmostApplication> m_frontmost;
    QHash<qint32, QString> m_runningBundles; // bundle identifiers by pid

    std::map<QStringList, std::unique_ptr<CommandCondition>> m_commands;
    std::unique_ptr<RepeatingTimer> m_boundaryWake;
    QSet<QString> m_shown;
};

} // namespace tuckbay
