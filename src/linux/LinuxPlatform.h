#pragma once

#include "core/platform/PlatformPorts.h"

#include <QDBusConnection>
#include <memory>

namespace tuckbay::xdg {

class DesktopWorkspace;

// The ports as a Linux desktop serves them. Status items, their applications and their menus come over
// the session bus (the tray's controller, beside the ports); Tuckbay's own item is published there too.
// What only the Mac has (its accessibility tree, screen capture, private frameworks, synthesised input)
// answers that nothing is there, so nothing that asks for it acts; permissions are granted, since the
// desktop asks for none.
class LinuxPlatform final {
public:
    // Tuckbay's own item is served on `itemBus`, a second connection to the same bus: calls between the
    // item and Tuckbay's own watcher then go through the bus, as they would between two programs, where
    // one connection's calls to itself could not wait for their answers. `autostartArguments` are what a
    // login start passes to this program.
    LinuxPlatform(QDBusConnection bus, QDBusConnection itemBus, Clock& clock, QStringList autostartArguments);
    ~LinuxPlatform();

    PlatformPorts ports();
    DesktopWorkspace& workspace() { return *m_workspace; }
    QDBusConnection bus() const { return m_bus; }

private:
    struct Services;

    QDBusConnection m_bus;
    Clock& m_clock;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<DesktopWorkspace> m_workspace;
};

} // namespace tuckbay::xdg
