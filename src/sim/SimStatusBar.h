#pragma once

#include "core/platform/StatusBar.h"

namespace tuckbay::sim {

class SimulatedDesktop;
class SimScreens;

// Tuckbay's own status items, placed in the simulated menu bar beside the other applications' items.
class SimStatusBar final : public StatusBar {
public:
    SimStatusBar(SimulatedDesktop& desktop, SimScreens& screens);

    std::unique_ptr<StatusItem> statusItemWithLength(double length) override;

private:
    SimulatedDesktop& m_desktop;
    SimScreens& m_screens;
};

} // namespace tuckbay::sim
