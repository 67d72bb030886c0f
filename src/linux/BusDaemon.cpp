/*
 * Builds the messages for the bus's own name calls and judges the answer to a name request;
 * nothing is sent here.
 */
#include "linux/BusDaemon.h"

namespace tuckbay::xdg::BusDaemon {

namespace {
    // RequestName's flag and answer, as the bus defines them.
    constexpr uint doNotQueue = 4;
    constexpr uint primaryOwner = 1;
}

QDBusMessage call(const QString& member)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), member);
}

QDBusMessage requestName(const QString& name)
{
    QDBusMessage request = call(QStringLiteral("RequestName"));
    request << name << doNotQueue;
    return request;
}

bool tookName(const QDBusMessage& reply)
{
    // An error reply fails the first test; a reply without arguments gives an invalid value, which
    // reads as 0 and so is not 1.
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toUInt() == primaryOwner;
}

QDBusMessage releaseName(const QString& name)
{
    QDBusMessage release = call(QStringLiteral("ReleaseName"));
    release << name;
    return release;
}

} // namespace tuckbay::xdg::BusDaemon
