/*
 * Runs callPeer over a private bus between two connections, one exporting a Peer object and one
 * calling it, and checks three ways a call can end: with a reply, with a timeout and with an
 * error. Each test starts the call in a detached task, which fills `reply` once callPeer finishes.
 * Messages travel through the Qt event loop, so tests wait for them with qWaitFor, while the
 * timeout follows a ManualClock that the test advances itself.
 */
#include "linux/BusCall.h"

#include "PrivateBus.h"
#include "core/async/DetachedTask.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"

#include <QDBusContext>
#include <QTest>
#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace tuckbay::xdg {
namespace {

    // Answers Ping with "pong", and Hang never.
    class Peer final : public QObject, protected QDBusContext {
        Q_OBJECT
        Q_CLASSINFO("D-Bus Interface", "org.example.Peer")

    public slots:
        QString Ping() { return QStringLiteral("pong"); }
        void Hang()
        {
            // Keeps QtDBus from answering when the slot returns; without this the caller would get
            // an empty reply at once.
            setDelayedReply(true);
            ++hangs;
        }

    public:
        int hangs = 0;
    };

    class BusCallTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_FALSE(bus.address().isEmpty()) << bus.problem().toStdString();
            ASSERT_TRUE(peerConnection.registerObject(
                QStringLiteral("/peer"), &peer, QDBusConnection::ExportAllSlots));
        }

        // Calls `member` of the peer in a task of its own; the reply lands in `reply`.
        void call(const QString& member)
        {
            QDBusMessage message = QDBusMessage::createMethodCall(peerConnection.baseService(),
                QStringLiteral("/peer"), QStringLiteral("org.example.Peer"), member);
            // The task goes on after call() has returned, so the message is captured by copy; a
            // reference would dangle.
            startDetached([this, message]() -> QCoro::Task<> {
                reply = co_await callPeer(callerConnection, message, clock);
            });
        }

        // Members are built in this order and destroyed in reverse: both connections come from the
        // bus and the clock takes the runner, so each must stay below what it uses.
        test::PrivateBus bus;
        QDBusConnection peerConnection = bus.connect(QStringLiteral("peer"));
        QDBusConnection callerConnection = bus.connect(QStringLiteral("caller"));
        Peer peer;
        TaskRunner tasks;
        ManualClock clock { tasks };
        std::optional<QDBusMessage> reply;
    };

    TEST_F(BusCallTest, AnAnswerArrivesAsItsReply)
    {
        call(QStringLiteral("Ping"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(reply->arguments().value(0).toString(), QStringLiteral("pong"));
    }

    TEST_F(BusCallTest, APeerThatNeverAnswersGivesATimeoutOnTheClock)
    {
        call(QStringLiteral("Hang"));
        // Once the slot has run, the call is known to have arrived, so the empty reply below is
        // due to Hang and not to a message still on its way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hangs == 1; })); // the peer keeps the call
        EXPECT_FALSE(reply);

        // Passes the whole waiting time without real delay. The reply is checked with no event
        // loop in between, so advancing the clock must itself resume the waiting task.
        clock.advance(peerAnswerTime);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply->errorName(), QDBusError::errorString(QDBusError::Timeout));
    }

    TEST_F(BusCallTest, AMissingMethodGivesItsError)
    {
        // Peer has no such slot, so QtDBus answers in its place with UnknownMethod, and callPeer
        // hands that error on as an ordinary message.
        call(QStringLiteral("Missing"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply->errorName(), QDBusError::errorString(QDBusError::UnknownMethod));
    }

} // namespace
} // namespace tuckbay::xdg

#include "BusCallTest.moc"
