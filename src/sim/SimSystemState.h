#pragma once

#include "core/platform/SystemState.h"

namespace tuckbay::sim {

class SimulatedDesktop;

// The simulated Mac's battery, network interfaces, Focus mode and frontmost application, as its scenario,
// steps and controls set them.
class SimSystemState final : public SystemState {
    Q_OBJECT

public:
    explicit SimSystemState(SimulatedDesktop& desktop, QObject* parent = nullptr);

    std::optional<BatteryState> battery() override;
    QList<NetworkInterface> networkInterfacesUp() override;
    std::optional<QString> focusMode() override;
    std::optional<FrontmostApplication> frontmostApplication() override;

private:
    SimulatedDesktop& m_desktop;
};

} // namespace tuckbay::sim
