/*
 * Plays an application's status item on D-Bus. Registered as a virtual object, it receives raw
 * messages in handleMessage, which answers property reads and clicks itself instead of through
 * exported slots. The same property map feeds immediate replies, replies to held reads and the
 * NewStatus signal, so a test changes the map first and then signals or answers.
 */
#include "TestStatusItem.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QtEndian>

namespace tuckbay::test {

QDBusArgument& operator<<(QDBusArgument& argument, const ItemPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ItemToolTip& toolTip)
{
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemToolTip& toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

ItemPixmap ItemPixmap::filled(int width, int height, QRgb colour)
{
    // A 36 by 36 picture needs 5184 bytes. The cast comes first so that the product is computed in
    // qsizetype, and the bytes may start uninitialised because the loop writes them all.
    QByteArray argb(qsizetype(width) * height * 4, Qt::Uninitialized);
    // Big-endian order puts alpha first on every host: 0xff102030 becomes the bytes ff 10 20 30.
    for (qsizetype i = 0; i < argb.size(); i += 4)
        qToBigEndian<quint32>(colour, argb.data() + i);
    return { width, height, argb };
}

TestStatusItem::TestStatusItem(QDBusConnection connection, QString path)
    : m_connection(std::move(connection))
    , m_path(std::move(path))
{
    // The types are registered before the object can be reached, because a reply holding pixmaps
    // cannot be marshalled without them.
    qDBusRegisterMetaType<ItemPixmap>();
    qDBusRegisterMetaType<QList<ItemPixmap>>();
    qDBusRegisterMetaType<ItemToolTip>();
    m_connection.registerVirtualObject(m_path, this);
}

TestStatusItem::~TestStatusItem()
{
    m_connection.unregisterObject(m_path);
}

QDBusPendingCall TestStatusItem::registerWithWatcher(const QString& argument) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("RegisterStatusNotifierItem"));
    call << (argument.isEmpty() ? m_path : argument);
    return m_connection.asyncCall(call);
}

void TestStatusItem::emitChange(const QString& signal) const
{
    QDBusMessage change
        = QDBusMessage::createSignal(m_path, QStringLiteral("org.kde.StatusNotifierItem"), signal);
    // NewStatus carries the status as its argument; other signals go out bare.
    if (signal == QStringLiteral("NewStatus"))
        change << properties.value(QStringLiteral("Status")).toString();
    m_connection.send(change);
}

void TestStatusItem::answerHeldReads()
{
    // The list is emptied before the replies go out, so each read is answered once, with the
    // properties as they are now rather than when it was asked.
    for (const QDBusMessage& read : std::exchange(m_heldReads, {}))
        m_connection.send(read.createReply(QVariant::fromValue(properties)));
}

QString TestStatusItem::introspect(const QString&) const
{
    return {};
}

bool TestStatusItem::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.interface() == QStringLiteral("org.freedesktop.DBus.Properties")
        && message.member() == QStringLiteral("GetAll")) {
        // Counted before the hold is checked, so a kept read shows in `reads` too.
        ++reads;
        if (holdReads)
            m_heldReads.append(message);
        else
            connection.send(message.createReply(QVariant::fromValue(properties)));
        return true;
    }
    const QStringList verbs { QStringLiteral("Activate"), QStringLiteral("SecondaryActivate"),
        QStringLiteral("ContextMenu") };
    // With offersContextMenu off, ContextMenu falls through to the UnknownMethod error below.
    if (message.interface() == QStringLiteral("org.kde.StatusNotifierItem")
        && verbs.contains(message.member())
        && (offersContextMenu || message.member() != QStringLiteral("ContextMenu"))) {
        // Missing or non-numeric arguments read as 0, so a bare call is logged as "Activate 0 0".
        calls.append(QStringLiteral("%1 %2 %3")
                         .arg(message.member())
                         .arg(message.arguments().value(0).toInt())
                         .arg(message.arguments().value(1).toInt()));
        connection.send(message.createReply());
        return true;
    }
    connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
    return true;
}

} // namespace tuckbay::test
