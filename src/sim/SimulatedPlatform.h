/*
 * Owns the simulated desktop, its event log and the ports built on them, so that they live and end
 * together. The ports act on the one shared desktop, and the accessors give the simulation's own
 * controls the same objects that ports() hands out.
 */
#pragma once

#include "core/platform/PlatformPorts.h"
#include "sim/EventLog.h"
#include "sim/Scenario.h"
#include "sim/SimAccessibility.h"
#include "sim/SimHIDEvents.h"
#include "sim/SimHotKeys.h"
#include "sim/SimLoginItems.h"
#include "sim/SimObjectRuntime.h"
#include "sim/SimPermissions.h"
#include "sim/SimScreenCapture.h"
#include "sim/SimScreens.h"
#include "sim/SimStatusBar.h"
#include "sim/SimSystemState.h"
#include "sim/SimWorkspace.h"
#include "sim/SimulatedDesktop.h"

namespace tuckbay::sim {

// The simulated macOS desktop of one scenario with every port it serves. It must outlive whatever holds
// its ports; the clock is the caller's.
class SimulatedPlatform final {
public:
    SimulatedPlatform(const Scenario& scenario, Clock& clock);
    // A copy's desktop would still refer to the event log of the original.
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
    SimObjectRuntime& objectRuntime() { return m_objectRuntime; }

private:
    // Members are constructed in this order and destroyed in reverse: the log comes before the
    // desktop that writes to it, the desktop before the ports that use it, and the screens before
    // the status bar.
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
    SimSystemState m_systemState;
};

} // namespace tuckbay::sim
