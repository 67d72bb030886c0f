#pragma once

#include "PrivateBus.h"
#include "TestStatusItem.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QObject>
#include <QTest>
#include <gmock/gmock.h>

namespace tuckbay::test {

// What a host outside Tuckbay hears from the watcher over D-Bus, as "+entry", "-entry", "host+", "host-".
class WatcherSignalLog final : public QObject {
    Q_OBJECT

public:
    explicit WatcherSignalLog(QDBusConnection connection)
    {
        const QString service = QStringLiteral("org.kde.StatusNotifierWatcher");
        const QString path = QStringLiteral("/StatusNotifierWatcher");
        connection.connect(service, path, service, QStringLiteral("StatusNotifierItemRegistered"), this,
            SLOT(registered(QString)));
        connection.connect(service, path, service, QStringLiteral("StatusNotifierItemUnregistered"), this,
            SLOT(unregistered(QString)));
        connection.connect(service, path, service, QStringLiteral("StatusNotifierHostRegistered"), this,
            SLOT(hostRegistered()));
        connection.connect(service, path, service, QStringLiteral("StatusNotifierHostUnregistered"), this,
            SLOT(hostUnregistered()));
    }

    QStringList lines;

public slots:
    void registered(const QString& entry) { lines.append(u'+' + entry); }
    void unregistered(const QString& entry) { lines.append(u'-' + entry); }
    void hostRegistered() { lines.append(QStringLiteral("host+")); }
    void hostUnregistered() { lines.append(QStringLiteral("host-")); }
};

// A private bus with three peers: Tuckbay, an application with status items, and another program (a second
// host, a rival watcher, a peer that claims names).
class StatusBusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << bus.problem().toStdString(); }

    // The reply to `call`, the peers of this thread answering meanwhile.
    static QDBusMessage answerTo(QDBusPendingCall call)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return call.isFinished(); }));
        return call.reply();
    }

    // A property of the watcher, as `connection` reads it over D-Bus.
    static QVariant watcherProperty(const QDBusConnection& connection, const QString& name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
            QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierWatcher") << name;
        return answerTo(connection.asyncCall(get)).arguments().value(0).value<QDBusVariant>().variant();
    }

    PrivateBus bus;
    QDBusConnection tuckbay = bus.connect(QStringLiteral("tuckbay"));
    QDBusConnection app = bus.connect(QStringLiteral("app"));
    QDBusConnection other = bus.connect(QStringLiteral("other"));
    TaskRunner tasks;
    ManualClock clock { tasks };
};

} // namespace tuckbay::test
