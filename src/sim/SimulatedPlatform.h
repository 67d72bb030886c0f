#pragma once

#include "EventLog.h"
#include "Scenario.h"
#include "SimAccessibility.h"
#include "SimHIDEvents.h"
#include "SimHotKeys.h"
#include "SimLoginItems.h"
#include "SimObjectRuntime.h"
#include "SimPermissions.h"
#include "SimScreenCapture.h"
#include "SimScreens.h"
#include "SimStatusBar.h"
#include "SimWorkspace.h"
#include "SimulatedDesktop.h"
#include "platform/PlatformPorts.h"

namespace tuckbay::sim {

// The simulated macOS desktop of one scenario with every port it serves. It must outlive whatever holds
// its ports; the clock is the caller's.
class SimulatedPlatform final {
public:
    SimulatedPlatform(const Scenario& scenario, Clock& clock);
    SimulatedPlatform(const SimulatedPlatform&) = delete;
    SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

    PlatformPorts ports();

    SimulatedDesktop& desktop() { return m_desktop; }
    EventLog& events() { return m_events; }
    SimPermissions& permissions() { return m_permissions; }
    SimHIDEvents& hidEvents() { return m_hidEvents; }
    SimHotKeys& hotKeys() { return m_hotKeys; }
    SimScreenCapture& screenCapture() { return m_screenCapture; }
    SimWorkspace& workspace() { return m_workspace; }

private:
    Clock& m_clock;
    EventLog m_events;
    SimulatedDesktop m_desktop;
    SimPermissions m_permissions;
    SimAccessibility m_accessibility;
    SimWorkspace m_workspace;
    SimHIDEvents m_hidEvents;
    SimScreens m_screens;
    SimScreenCapture m_screenCapture;
    SimStatusBar m_statusBar;
    SimObjectRuntime m_objectRuntime;
    SimLoginItems m_loginItems;
    SimHotKeys m_hotKeys;
};

} // namespace tuckbay::sim
