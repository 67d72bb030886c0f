#pragma once

#include "core/platform/SystemState.h"

class QSocketNotifier;

namespace tuckbay::xdg {

// What a Linux desktop tells of the facts rules watch: the network interfaces that are up, read again
// whenever the kernel announces a change of a link or an address (a route netlink socket, so nothing
// polls). Nothing is known of a battery, a Focus mode or the frontmost application. Without the socket
// the interfaces are those of the start.
class DesktopSystemState final : public SystemState {
    Q_OBJECT

public:
    explicit DesktopSystemState(QObject* parent = nullptr);
    ~DesktopSystemState() override;

    std::optional<BatteryState> battery() override { return std::nullopt; }
    QList<NetworkInterface> networkInterfacesUp() override { return m_interfacesUp; }
    std::optional<QString> focusMode() override { return std::nullopt; }
    std::optional<FrontmostApplication> frontmostApplication() override { return std::nullopt; }

private:
    static QList<NetworkInterface> readInterfacesUp();
    void takeAnnouncements();

    QList<NetworkInterface> m_interfacesUp;
    int m_socket = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tuckbay::xdg
