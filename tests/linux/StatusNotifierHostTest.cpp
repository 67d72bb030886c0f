/*
 * Checks StatusNotifierHost in both of its roles: as the watcher itself when the service name is
 * free, and as a follower when another program serves it. A test starts the host, registers items
 * from other connections and compares the entries, the items behind them and the signals. An
 * entry, which is a bus name followed by an object path, is the key that ties these together. What
 * depends on a bus message is awaited in the event loop, and the limit for an answer is passed by
 * advancing the clock.
 */
#include "linux/StatusNotifierHost.h"

#include "StatusBusTest.h"
#include "linux/BusCall.h"
#include "linux/StatusItemProxy.h"
#include "linux/StatusNotifierWatcher.h"

#include <QDBusVirtualObject>
#include <QSignalSpy>

namespace tuckbay::xdg {
namespace {

    using test::TestStatusItem;
    using test::WatcherSignalLog;
    using ::testing::HasSubstr;

    // Another program's watcher that lists whatever it is given.
    class ListingWatcher final : public QDBusVirtualObject {
    public:
        ListingWatcher(QDBusConnection connection, QStringList entries)
            : m_entries(std::move(entries))
        {
            // The object comes before the name, so whoever sees the name taken also finds
            // something there to answer.
            connection.registerVirtualObject(StatusNotifierWatcher::objectPath(), this);
            connection.registerService(StatusNotifierWatcher::serviceName());
        }

        QString introspect(const QString&) const override { return {}; }

        bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
        {
            // Any Get is answered with the list, whichever property it asks for. Other calls, such
            // as a host's registration, get an empty reply and so succeed.
            if (message.member() == QStringLiteral("Get"))
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_entries))));
            else
                connection.send(message.createReply());
            // Tells Qt that the message has been dealt with here.
            return true;
        }

    private:
        QStringList m_entries;
    };

    class StatusNotifierHostTest : public test::StatusBusTest {
    protected:
        // Returns once the host has settled its role and, as a follower, read the other watcher's
        // list, so tests may check both straight away.
        void start(StatusNotifierHost& host) { QCoro::waitFor(host.start()); }

        static QString titleOf(const StatusNotifierHost& host, const QString& entry)
        {
            const StatusItemProxy* item = host.item(entry);
            // An entry without an item reads as an empty title, so the waits below can ask before
            // the item is there.
            return item ? item->state().title : QString();
        }
    };

    TEST_F(StatusNotifierHostTest, AsTheWatcherSeesAnItemComeChangeAndGo)
    {
        StatusNotifierHost host(tuckbay, clock, 22);
        start(host);
        EXPECT_TRUE(host.isWatcher());
        // As the watcher, the host also counts as a registered host, and other programs can read
        // that over the bus.
        EXPECT_EQ(watcherProperty(other, QStringLiteral("IsStatusNotifierHostRegistered")), QVariant(true));
        QSignalSpy removed(&host, &StatusNotifierHost::itemRemoved);
        QString entry;
        {
            QDBusConnection leaving = bus.connect(QStringLiteral("leaving"));
            // Put together while the connection lives, because the checks after its end still need
            // the entry.
            entry = leaving.baseService() + QStringLiteral("/StatusNotifierItem");
            TestStatusItem item(leaving);
            item.properties[QStringLiteral("Title")] = QStringLiteral("One");
            answerTo(item.registerWithWatcher());
            EXPECT_EQ(host.entries(), QStringList { entry });
            // The entry is listed once the registration is answered, but the title takes a read of
            // its own and has to be awaited.
            ASSERT_TRUE(QTest::qWaitFor([&] { return titleOf(host, entry) == QStringLiteral("One"); }));

            QSignalSpy changed(&host, &StatusNotifierHost::itemChanged);
            item.properties[QStringLiteral("Title")] = QStringLiteral("Two");
            item.properties[QStringLiteral("IconPixmap")] = QVariant::fromValue(
                QList<test::ItemPixmap> { test::ItemPixmap::filled(22, 22, 0xff00ff00) });
            item.emitChange(QStringLiteral("NewTitle"));
            item.emitChange(QStringLiteral("NewIcon"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return titleOf(host, entry) == QStringLiteral("Two"); }));
            EXPECT_EQ(host.item(entry)->state().icon.pixel(0, 0), qRgb(0, 0xff, 0));
            EXPECT_EQ(changed.first().value(0).toString(), entry);
        }
        // The test's handles ended with the scope, and this drops the one Qt keeps by name, so the
        // connection closes. The item never says goodbye: the host has to notice that its name has
        // left the bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return removed.size() == 1; }));
        EXPECT_EQ(removed.first().value(0).toString(), entry);
        EXPECT_TRUE(host.entries().isEmpty());
        EXPECT_EQ(host.item(entry), nullptr);
    }

    TEST_F(StatusNotifierHostTest, AnItemThatLeavesWhileBeingReadIsDroppedCleanly)
    {
        StatusNotifierHost host(tuckbay, clock, 22);
        start(host);
        QSignalSpy removed(&host, &StatusNotifierHost::itemRemoved);
        {
            QDBusConnection leaving = bus.connect(QStringLiteral("leaving"));
            TestStatusItem item(leaving);
            item.holdReads = true;
            answerTo(item.registerWithWatcher());
            // Makes sure that the read has reached the item, so that the connection closes in the
            // middle of it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return item.reads == 1; }));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return removed.size() == 1; }));
        clock.advance(peerAnswerTime); // the read in flight ends with no proxy left to take it
        EXPECT_TRUE(host.entries().isEmpty());
    }

    TEST_F(StatusNotifierHostTest, ASecondHostSeesExactlyTheVisibleItems)
    {
        StatusNotifierHost host(tuckbay, clock, 22);
        start(host);
        TestStatusItem first(app, QStringLiteral("/first"));
        TestStatusItem second(app, QStringLiteral("/second"));
        const QString a = app.baseService() + QStringLiteral("/first");
        const QString b = app.baseService() + QStringLiteral("/second");
        answerTo(first.registerWithWatcher());
        // The hidden set arrives after the first item and before the second, so it has to work on
        // an item already listed and leave a later one alone.
        host.setHiddenItems({ a });
        answerTo(second.registerWithWatcher());

        // The name is taken by then, so this host becomes a follower and sees only what the first
        // one publishes.
        StatusNotifierHost secondHost(other, clock, 22);
        start(secondHost);
        EXPECT_FALSE(secondHost.isWatcher());
        EXPECT_EQ(secondHost.entries(), QStringList { b });
        EXPECT_EQ(host.entries(), (QStringList { a, b }));

        // The new set replaces the old one: the first item comes back and the second goes. The
        // watcher's own list keeps both throughout.
        host.setHiddenItems({ b });
        ASSERT_TRUE(QTest::qWaitFor([&] { return secondHost.entries() == QStringList { a }; }));
        EXPECT_EQ(watcherProperty(other, QStringLiteral("RegisteredStatusNotifierItems")),
            QVariant(QStringList { a }));
        EXPECT_EQ(host.entries(), (QStringList { a, b }));
    }

    TEST_F(StatusNotifierHostTest, FollowsAnotherWatcherAndTakesOverWhenItLeaves)
    {
        // Started before the host, so that the name is taken. It is held by pointer so that it can
        // leave in mid-test while its connection stays open.
        auto rival = std::make_unique<StatusNotifierWatcher>(other, clock);
        ASSERT_TRUE(QCoro::waitFor(rival->start()));
        TestStatusItem early(app, QStringLiteral("/early"));
        TestStatusItem late(app, QStringLiteral("/late"));
        const QString earlyEntry = app.baseService() + QStringLiteral("/early");
        const QString lateEntry = app.baseService() + QStringLiteral("/late");
        answerTo(early.registerWithWatcher());

        StatusNotifierHost host(tuckbay, clock, 22);
        start(host);
        EXPECT_FALSE(host.isWatcher());
        // The early item registered before the host existed, so it can only come from the rival's
        // list; the late one has to arrive by signal.
        EXPECT_EQ(host.entries(), QStringList { earlyEntry });
        EXPECT_TRUE(rival->isStatusNotifierHostRegistered());
        answerTo(late.registerWithWatcher());
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.entries().size() == 2; }));

        QSignalSpy watcherChanged(&host, &StatusNotifierHost::watcherChanged);
        // Gives up the service name, which the host must notice and claim for itself.
        rival.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.isWatcher(); }));
        EXPECT_EQ(watcherChanged.size(), 1);
        // Applications register again with the new watcher.
        EXPECT_TRUE(host.entries().isEmpty());
        EXPECT_EQ(answerTo(late.registerWithWatcher()).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(host.entries(), QStringList { lateEntry });
    }

    TEST_F(StatusNotifierHostTest, FollowsNoMoreOfAnotherWatchersListThanItsOwnCapsAndNothingMalformed)
    {
        // Three kinds of entry: a malformed one, 40 items under a single name, and as many
        // single-item names as the total cap allows.
        QStringList entries { QStringLiteral("not an entry!") };
        for (int i = 0; i < 40; ++i)
            entries.append(QStringLiteral("org.example.Flood/item%1").arg(i));
        for (int i = 0; i < StatusNotifierWatcher::maxItems; ++i)
            entries.append(QStringLiteral("org.example.App%1").arg(i));
        // Takes the watcher's name before the host starts, so that the host has to follow this
        // list.
        ListingWatcher listing(other, entries);

        StatusNotifierHost host(tuckbay, clock, 22);
        start(host);
        EXPECT_FALSE(host.isWatcher());
        const QStringList followed = host.entries();
        EXPECT_EQ(followed.size(), StatusNotifierWatcher::maxItems);
        // The flood is cut to the cap of one connection and the App names fill the places that are
        // left. As many App names are dropped as flood items were kept.
        EXPECT_EQ(followed.filter(QStringLiteral("org.example.Flood/")).size(),
            StatusNotifierWatcher::itemsPerConnection);
        // This entry was listed without a path and is followed under the default one.
        EXPECT_TRUE(followed.contains(QStringLiteral("org.example.App0/StatusNotifierItem")));
        const std::string problems = host.problems().join(u'\n').toStdString();
        EXPECT_THAT(problems, HasSubstr("\"not an entry!\""));
        EXPECT_THAT(problems, HasSubstr("too many items"));
    }

} // namespace
} // namespace tuckbay::xdg
