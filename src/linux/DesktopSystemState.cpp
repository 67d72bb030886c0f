/*
 * Keeps a list of the interfaces that are up and signals when it changes. The constructor reads it
 * once and binds a netlink socket; each time that becomes readable, takeAnnouncements empties it,
 * reads the list again and compares.
 */
#include "linux/DesktopSystemState.h"

#include <QNetworkInterface>
#include <QSocketNotifier>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tuckbay::xdg {

DesktopSystemState::DesktopSystemState(QObject* parent)
    : SystemState(parent)
    , m_interfacesUp(readInterfacesUp())
    , m_socket(::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE))
{
    if (m_socket < 0)
        return;
    sockaddr_nl address {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    // Resetting m_socket to -1 keeps the destructor from closing the descriptor a second time.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(std::exchange(m_socket, -1));
        return;
    }
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DesktopSystemState::takeAnnouncements);
}

DesktopSystemState::~DesktopSystemState()
{
    // Deleted by hand before the close; as a child object it would go only in the base destructor,
    // still watching a closed descriptor.
    delete m_notifier;
    if (m_socket >= 0)
        ::close(m_socket);
}

QList<NetworkInterface> DesktopSystemState::readInterfacesUp()
{
    QList<NetworkInterface> up;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsUp))
            up.append({ interface.name(), interface.humanReadableName() });
    }
    return up;
}

// What the kernel says is only a reason to look again: its messages are drained unread.
void DesktopSystemState::takeAnnouncements()
{
    char buffer[8192];
    // Ends because the socket is non-blocking: once it is empty, recv answers -1 instead of
    // waiting.
    while (::recv(m_socket, buffer, sizeof buffer, 0) > 0) { }
    QList<NetworkInterface> up = readInterfacesUp();
    if (up == m_interfacesUp)
        return;
    m_interfacesUp = std::move(up);
    emit networkInterfacesChanged();
}

} // namespace tuckbay::xdg
