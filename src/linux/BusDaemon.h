#pragma once

#include <QDBusMessage>

namespace tuckbay::xdg {

// Calls to the bus itself (org.freedesktop.DBus), to be sent through callPeer like any other.
namespace BusDaemon {

    QDBusMessage call(const QString& member);
    // Asks for `name` only if nobody owns it: no queueing behind its owner, no taking it over.
    QDBusMessage requestName(const QString& name);
    // Whether the answer to requestName() made the caller the name's owner.
    bool tookName(const QDBusMessage& reply);
    QDBusMessage releaseName(const QString& name);

} // namespace BusDaemon

} // namespace tuckbay::xdg
