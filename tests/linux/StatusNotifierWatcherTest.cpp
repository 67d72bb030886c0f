/*
 * Tests StatusNotifierWatcher as other programs meet it: the fixture starts one on the tuckbay
 * connection, and the other peers register items and hosts with real D-Bus calls. Results are read
 * from the object itself, from the properties and signals that reach another peer, and from the
 * error names of refused calls. The object's entries include hidden items, while the property on
 * the bus leaves them out. Signals may arrive later than the reply to the call behind them, so a
 * test waits for the expected number before it compares the log.
 */
#include "linux/StatusNotifierWatcher.h"

#include "StatusBusTest.h"

#include <QDBusConnectionInterface>
#include <QSignalSpy>

namespace tuckbay::xdg {
namespace {

    using test::TestStatusItem;
    using test::WatcherSignalLog;
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;

    // For items that register by name instead of by path. A connection has to own the name before
    // the watcher accepts it.
    const QString namedItem = QStringLiteral("org.kde.StatusNotifierItem-7-1");

    class StatusNotifierWatcherTest : public test::StatusBusTest {
    protected:
        void SetUp() override
        {
            // Runs first, so that a bus that did not start is reported with its own reason.
            StatusBusTest::SetUp();
            ASSERT_TRUE(QCoro::waitFor(watcher.start()));
        }

        // Registers a host under the given name and returns the reply, which may be an error. The
        // connection matters, because the watcher checks whether the caller may use the name.
        QDBusMessage registerHost(const QDBusConnection& connection, const QString& service)
        {
            QDBusMessage call = QDBusMessage::createMethodCall(StatusNotifierWatcher::serviceName(),
                StatusNotifierWatcher::objectPath(), StatusNotifierWatcher::serviceName(),
                QStringLiteral("RegisterStatusNotifierHost"));
            call << service;
            return answerTo(connection.asyncCall(call));
        }

        QStringList visibleItems()
        {
            // Asked from a third peer, so this is the list another program gets, without the
            // hidden items.
            return watcherProperty(other, QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
        }

        // Built on the connection and clock of the base class, and destroyed before them.
        StatusNotifierWatcher watcher { tuckbay, clock };
    };

    TEST_F(StatusNotifierWatcherTest, ServesTheInterfaceOnlyWhenNobodyElseDoes)
    {
        EXPECT_EQ(watcherProperty(other, QStringLiteral("ProtocolVersion")), QVariant(0));
        // The watcher does not count itself as a host, and none has registered yet.
        EXPECT_EQ(watcherProperty(other, QStringLiteral("IsStatusNotifierHostRegistered")), QVariant(false));

        StatusNotifierWatcher rival(other, clock);
        // The name has an owner, so start() answers false and leaves a note instead of taking the
        // name over.
        EXPECT_FALSE(QCoro::waitFor(rival.start()));
        EXPECT_THAT(rival.problems().join(u'\n').toStdString(), HasSubstr("served by another program"));

        TestStatusItem item(app);
        EXPECT_EQ(answerTo(item.registerWithWatcher()).type(), QDBusMessage::ReplyMessage);
        // The registration goes to whoever owns the service name, so the rival's list stays empty.
        EXPECT_EQ(watcher.entries().size(), 1);
        EXPECT_TRUE(rival.entries().isEmpty());
    }

    TEST_F(StatusNotifierWatcherTest, ListsItemsByNameOrPathAsNameFollowedByPath)
    {
        WatcherSignalLog log(other);
        EXPECT_TRUE(visibleItems().isEmpty()); // the log's rules reach the bus before anything registers
        ASSERT_TRUE(app.registerService(namedItem));
        TestStatusItem named(app);
        // A path other than the default, to show that the path sent with the registration is the
        // one that is listed.
        TestStatusItem byPath(app, QStringLiteral("/org/ayatana/NotificationItem/app"));

        // A name as the argument is completed with the default path. In the next call the argument
        // is a path, and the caller's unique name is put in front of it.
        EXPECT_EQ(answerTo(named.registerWithWatcher(namedItem)).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(answerTo(byPath.registerWithWatcher()).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(
            answerTo(byPath.registerWithWatcher()).type(), QDBusMessage::ReplyMessage); // again: no copy

        const QStringList expected { namedItem + QStringLiteral("/StatusNotifierItem"),
            app.baseService() + QStringLiteral("/org/ayatana/NotificationItem/app") };
        EXPECT_EQ(watcher.entries(), expected);
        EXPECT_EQ(visibleItems(), expected);
        // Three registrations but two signals: the repeated one succeeds without being announced
        // again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines.size() == 2; }));
        EXPECT_THAT(log.lines, ElementsAre(u'+' + expected[0], u'+' + expected[1]));
    }

    TEST_F(StatusNotifierWatcherTest, ANameLeavingTakesItsItemsAndHostsAlong)
    {
        QSignalSpy removed(&watcher, &StatusNotifierWatcher::itemRemoved);
        QSignalSpy hostsGone(&watcher, &StatusNotifierWatcher::StatusNotifierHostUnregistered);
        QString unique;
        {
            // The connection closes once the last handle to it is gone.
            QDBusConnection leaving = bus.connect(QStringLiteral("leaving"));
            unique = leaving.baseService();
            ASSERT_TRUE(leaving.registerService(namedItem));
            // The host gets a name of its own, so that the item's name can leave without it.
            ASSERT_TRUE(leaving.registerService(QStringLiteral("org.example.Host")));
            TestStatusItem named(leaving);
            TestStatusItem byPath(leaving, QStringLiteral("/tray"));
            answerTo(named.registerWithWatcher(namedItem));
            answerTo(byPath.registerWithWatcher());
            EXPECT_EQ(
                registerHost(leaving, QStringLiteral("org.example.Host")).type(), QDBusMessage::ReplyMessage);
            EXPECT_EQ(
                watcherProperty(other, QStringLiteral("IsStatusNotifierHostRegistered")), QVariant(true));

            // The connection stays; only the name it registered by leaves.
            ASSERT_TRUE(leaving.unregisterService(namedItem));
            // Only the item that registered by that name goes. The other hangs on the unique name
            // and the host on org.example.Host, and both are still on the bus.
            ASSERT_TRUE(QTest::qWaitFor([&] { return removed.size() == 1; }));
            EXPECT_EQ(watcher.entries(), QStringList { unique + QStringLiteral("/tray") });
            EXPECT_EQ(hostsGone.size(), 0);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        // The closing connection takes its unique name and the host's name with it, which ends the
        // last item and the only host.
        ASSERT_TRUE(QTest::qWaitFor([&] { return removed.size() == 2 && hostsGone.size() == 1; }));
        EXPECT_TRUE(watcher.entries().isEmpty());
        EXPECT_EQ(watcherProperty(other, QStringLiteral("IsStatusNotifierHostRegistered")), QVariant(false));
    }

    TEST_F(StatusNotifierWatcherTest, TakesAnItemRegisteredFromAnotherConnectionOfItsProcess)
    {
        // Qt's tray icon serves its item on a connection of its own and registers it from another.
        ASSERT_TRUE(other.registerService(QStringLiteral("org.example.Sibling")));
        TestStatusItem item(other);
        // The names belong to the other connection but the calls come from app. Both connections
        // are in one process, which is enough for the watcher. The unique and the well-known name
        // give an entry each, although one object stands behind both.
        for (const QString& name : { other.baseService(), QStringLiteral("org.example.Sibling") }) {
            QDBusMessage call
                = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
                    QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.kde.StatusNotifierWatcher"),
                    QStringLiteral("RegisterStatusNotifierItem"));
            call << name;
            EXPECT_EQ(answerTo(app.asyncCall(call)).type(), QDBusMessage::ReplyMessage);
        }
        EXPECT_THAT(watcher.entries(),
            ::testing::UnorderedElementsAre(other.baseService() + QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.example.Sibling/StatusNotifierItem")));
    }

    TEST_F(StatusNotifierWatcherTest, RefusesRegistrationsOfNamesTheCallerDoesNotOwn)
    {
        // An argument for the registration calls and the D-Bus error they must answer with.
        struct Case {
            QString argument;
            QDBusError::ErrorType error;
        };
        // Every peer of the test is in this process: the bus itself is another program.
        const Case cases[] = {
            { QStringLiteral("org.freedesktop.DBus"), QDBusError::AccessDenied },
            { QStringLiteral("org.example.Nobody"), QDBusError::ServiceUnknown },
            { QStringLiteral("not a name"), QDBusError::InvalidArgs },
            { QStringLiteral("/not a path"), QDBusError::InvalidArgs },
        };
        TestStatusItem claimant(app);
        // The bus's own name has an owner in another process, so access is denied. The second name
        // has no owner, so the service is unknown. The last two contain spaces, which neither a
        // bus name nor an object path may have, so the argument itself is invalid.
        for (const Case& refused : cases) {
            SCOPED_TRACE(refused.argument.toStdString());
            const QDBusMessage item = answerTo(claimant.registerWithWatcher(refused.argument));
            EXPECT_EQ(item.errorName(), QDBusError::errorString(refused.error));
            EXPECT_THAT(
                watcher.problems().join(u'\n').toStdString(), HasSubstr(refused.argument.toStdString()));
            // A path can stand for an item of the caller, but a host registers by name, so the
            // path case is left out here.
            if (!refused.argument.startsWith(u'/')) {
                EXPECT_EQ(
                    registerHost(app, refused.argument).errorName(), QDBusError::errorString(refused.error));
            }
        }
        EXPECT_TRUE(watcher.entries().isEmpty());
        EXPECT_EQ(watcherProperty(other, QStringLiteral("IsStatusNotifierHostRegistered")), QVariant(false));
    }

    TEST_F(StatusNotifierWatcherTest, CapsTheItemsOfOneConnection)
    {
        std::vector<std::unique_ptr<TestStatusItem>> items;
        QList<QDBusPendingCall> calls;
        // Sent at once, so that they all arrive before the first is confirmed.
        for (int i = 0; i < StatusNotifierWatcher::itemsPerConnection + 8; ++i) {
            // Each item needs its own path, because registering the same path again adds no entry
            // and would never reach the cap.
            items.push_back(std::make_unique<TestStatusItem>(app, QStringLiteral("/item%1").arg(i)));
            calls.append(items.back()->registerWithWatcher());
        }
        qsizetype refused = 0;
        for (const QDBusPendingCall& call : calls) {
            const QDBusMessage reply = answerTo(call);
            // The comparison adds 1 for each refusal. With 8 calls beyond the cap exactly 8 must
            // fail, even though registrations still being confirmed have to be counted.
            refused += reply.errorName() == QDBusError::errorString(QDBusError::LimitsExceeded);
        }
        EXPECT_EQ(refused, 8);
        EXPECT_EQ(watcher.entries().size(), StatusNotifierWatcher::itemsPerConnection);
        EXPECT_THAT(watcher.problems().join(u'\n').toStdString(), HasSubstr(app.baseService().toStdString()));

        // The cap holds for each connection by itself, so another peer still gets in while app is
        // full.
        TestStatusItem another(other);
        EXPECT_EQ(answerTo(another.registerWithWatcher()).type(), QDBusMessage::ReplyMessage);
    }

    TEST_F(StatusNotifierWatcherTest, ANameThatLeavesWhileRegisteringLeavesNoItem)
    {
        ASSERT_TRUE(app.registerService(namedItem));
        TestStatusItem named(app);
        // Not awaited, so that the name is given up while the registration is still on its way or
        // being checked.
        QDBusPendingCall registration = named.registerWithWatcher(namedItem);
        ASSERT_TRUE(app.unregisterService(namedItem));
        // Whether the call succeeds is left open, since that depends on which comes first. What
        // has to hold is that no entry remains.
        answerTo(registration);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.entries().isEmpty(); }));
    }

    TEST_F(StatusNotifierWatcherTest, HiddenItemsLeaveOnlyWhatOtherHostsSee)
    {
        WatcherSignalLog log(other);
        // This round trip also makes sure that the log's signal rules are in place before the
        // first item registers.
        EXPECT_TRUE(visibleItems().isEmpty());
        TestStatusItem first(app, QStringLiteral("/first"));
        TestStatusItem second(app, QStringLiteral("/second"));
        TestStatusItem third(app, QStringLiteral("/third"));
        const QString a = app.baseService() + QStringLiteral("/first");
        const QString b = app.baseService() + QStringLiteral("/second");
        const QString c = app.baseService() + QStringLiteral("/third");
        answerTo(first.registerWithWatcher());
        answerTo(second.registerWithWatcher());
        QSignalSpy added(&watcher, &StatusNotifierWatcher::itemAdded);

        // The third item does not exist yet: hiding goes by entry, so it also covers one that
        // registers later.
        watcher.setHiddenItems({ a, c });
        EXPECT_EQ(visibleItems(), QStringList { b });
        answerTo(third.registerWithWatcher()); // hidden before it came
        // The spy began after the first two items, so the one signal is the third item's: the
        // watcher's own side hears of hidden items too.
        EXPECT_EQ(added.size(), 1);
        // Replaces the whole set, so the first item is shown again while the third stays hidden.
        watcher.setHiddenItems({ c });

        // The item shown again returns to its old place before the second, not to the end.
        EXPECT_EQ(visibleItems(), (QStringList { a, b }));
        EXPECT_EQ(watcher.entries(), (QStringList { a, b, c }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines.size() == 4; }));
        // To other hosts, hiding looks like an item leaving and showing like a new one. The third
        // item was hidden all along, so nothing about it is announced.
        EXPECT_THAT(log.lines, ElementsAre(u'+' + a, u'+' + b, u'-' + a, u'+' + a));
    }

} // namespace
} // namespace tuckbay::xdg
