#pragma once

#include "sim/Scenario.h"

#include <QJsonObject>
#include <functional>
#include <memory>

namespace tuckbay {
class TaskRunner;
}

namespace tuckbay::sim {

// Tuckbay as a scenario drives it. The application layer provides it, so that the simulated desktop
// knows nothing of Tuckbay beyond its ports.
class TuckbayDriver {
public:
    virtual ~TuckbayDriver() = default;

    // One `tuckbay` step: the control or menu entry it names, acted out.
    virtual void perform(const step::Tuckbay& step) = 0;
    // Tuckbay's part of the runner's output: the keys "store", "coordinator" and "engine".
    virtual void writeOutput(QJsonObject& output) const = 0;
};

class SimulatedPlatform;

// Starts Tuckbay on the simulated desktop's ports, with its layout file at `layoutFilePath`. The driver
// also gets the desktop itself: its steps press keys and click where a person would.
using TuckbayStarter = std::function<std::unique_ptr<TuckbayDriver>(
    SimulatedPlatform& platform, TaskRunner& tasks, const QString& layoutFilePath)>;

} // namespace tuckbay::sim
