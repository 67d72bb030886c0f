#pragma once

#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "sim/Scenario.h"
#include "sim/SimulatedPlatform.h"
#include "sim/TuckbayDriver.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace tuckbay::sim {

// Runs a scenario on virtual time: sets up Tuckbay's data folder, then performs the steps in order,
// letting every ready task run before the first and after each, and reports the world as JSON.
class ScenarioRunner final {
public:
    // Tuckbay's files go to dataDir, or to a fresh temporary folder when it is empty. Without a
    // starter only the desktop runs.
    ScenarioRunner(const Scenario& scenario, const QString& dataDir = {}, TuckbayStarter startTuckbay = {});
    ~ScenarioRunner();

    // Prepares the data folder and starts Tuckbay. False when the data folder or the layout file cannot
    // be written, with the reason in error().
    bool prepare();
    const QString& error() const { return m_error; }
    // Where Tuckbay's layout file lives in the data folder.
    QString layoutFilePath() const;

    void runStep(const Step& step);
    void runAll();
    QJsonObject output();

    SimulatedPlatform& platform() { return m_platform; }
    ManualClock& clock() { return m_clock; }
    TaskRunner& tasks() { return m_tasks; }
    // Nothing before prepare() or without a starter.
    TuckbayDriver* tuckbay() { return m_tuckbay.get(); }

private:
    void post(MouseEventType type, QPointF at, quint64 flags);

    const Scenario m_scenario;
    QString m_dataDir;
    std::unique_ptr<QTemporaryDir> m_temporaryDir;
    QString m_error;
    TaskRunner m_tasks;
    ManualClock m_clock { m_tasks };
    SimulatedPlatform m_platform { m_scenario, m_clock };
    QJsonObject m_snapshots;
    TuckbayStarter m_startTuckbay;
    // Declared last: Tuckbay holds the platform's ports and the task runner.
    std::unique_ptr<TuckbayDriver> m_tuckbay;
};

} // namespace tuckbay::sim
