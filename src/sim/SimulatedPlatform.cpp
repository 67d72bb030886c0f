/*
 * Wires one scenario's desktop, event log and simulated ports together and hands the ports out as
 * one bundle.
 */
#include "sim/SimulatedPlatform.h"

namespace tuckbay::sim {

SimulatedPlatform::SimulatedPlatform(const Scenario& scenario, Clock& clock)
    : m_clock(clock)
    , m_events(clock)
    , m_desktop(scenario, clock, m_events)
    , m_permissions(scenario.permissions, m_events)
    , m_accessibility(m_desktop, m_permissions)
    , m_workspace(m_desktop)
    , m_hidEvents(m_desktop)
    , m_screens(scenario.displays)
    , m_screenCapture(m_desktop, m_permissions)
    , m_statusBar(m_desktop, m_screens)
    , m_objectRuntime(m_desktop)
    , m_loginItems(scenario.permissions)
    , m_hotKeys(scenario)
    , m_systemState(m_desktop)
{
}

// The ports are matched by position, so this order has to follow that of PlatformPorts. The clock
// passed in goes along as one of them.
PlatformPorts SimulatedPlatform::ports()
{
    return { m_accessibility, m_permissions, m_workspace, m_hidEvents, m_screens, m_screenCapture,
        m_statusBar, m_objectRuntime, m_loginItems, m_hotKeys, m_clock, m_systemState };
}

} // namespace tuckbay::sim
