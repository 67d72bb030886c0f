/*
 * Keeps no values of its own: each query reads the desktop afresh, and the desktop's change
 * signals are passed on as this object's own. Qt drops the connections when either object is
 * destroyed, but the queries use a plain reference, so the desktop must outlive them.
 */
#include "sim/SimSystemState.h"

#include "sim/SimulatedDesktop.h"

namespace tuckbay::sim {

SimSystemState::SimSystemState(SimulatedDesktop& desktop, QObject* parent)
    : SystemState(parent)
    , m_desktop(desktop)
{
    connect(&desktop, &SimulatedDesktop::batteryChanged, this, &SystemState::batteryChanged);
    connect(
        &desktop, &SimulatedDesktop::networkInterfacesChanged, this, &SystemState::networkInterfacesChanged);
    connect(&desktop, &SimulatedDesktop::focusModeChanged, this, &SystemState::focusModeChanged);
    connect(&desktop, &SimulatedDesktop::frontmostApplicationChanged, this,
        &SystemState::frontmostApplicationChanged);
}

std::optional<BatteryState> SimSystemState::battery()
{
    return m_desktop.battery();
}

QList<NetworkInterface> SimSystemState::networkInterfacesUp()
{
    return m_desktop.networkInterfacesUp();
}

std::optional<QString> SimSystemState::focusMode()
{
    return m_desktop.focusMode();
}

std::optional<FrontmostApplication> SimSystemState::frontmostApplication()
{
    return m_desktop.frontmostApplication();
}

} // namespace tuckbay::sim
