// A Linux desktop's tray as Tuckbay finds it: from fifty applications registering their status items with
// Tuckbay's watcher to the tray's controller listing all fifty, read and named, on a private session bus.
#include "core/async/RealClock.h"
#include "linux/DesktopWorkspace.h"
#include "linux/TrayController.h"

#include <QApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <benchmark/benchmark.h>
#include <csignal>

using namespace tuckbay;
using namespace tuckbay::xdg;

namespace {

// Serves both as the number of registrations in a round and as the count waited for, so the two
// cannot drift apart.
constexpr int itemCount = 50;

// A bus of the benchmark's own, stopped with it.
struct PrivateBus {
    // With --fork the started process exits once the daemon runs in the background, so waiting for
    // it to finish does not wait for the bus to end. What it printed is then complete: the address
    // on the first line, the process id on the second.
    PrivateBus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--nopidfile"),
                QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1") });
        if (!daemon.waitForFinished() || daemon.exitCode() != 0)
            qFatal("tray_bench: dbus-daemon did not start");
        const QList<QByteArray> lines = daemon.readAllStandardOutput().trimmed().split('\n');
        address = QString::fromLocal8Bit(lines.value(0).trimmed());
        // A missing second line reads as an empty array and converts to 0, which the destructor
        // takes as nothing to stop.
        pid = lines.value(1).toLongLong();
    }
    ~PrivateBus()
    {
        // The guard matters: kill with 0 would signal the benchmark's own process group.
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
    }

    QString address;
    qint64 pid = 0;
};

// An application's status item: its properties, and nothing else.
class Item final : public QDBusVirtualObject {
public:
    explicit Item(int number)
        : m_properties { { QStringLiteral("Id"), QStringLiteral("item-%1").arg(number) },
            { QStringLiteral("Title"), QStringLiteral("Item %1").arg(number) },
            { QStringLiteral("Category"), QStringLiteral("ApplicationStatus") },
            { QStringLiteral("Status"), QStringLiteral("Active") },
            { QStringLiteral("IconName"), QStringLiteral("edit-copy") } }
    {
    }

    QString introspect(const QString&) const override { return {}; }
    // Answers GetAll with the whole map, whichever interface is asked for. Returning true after
    // the error reply as well tells Qt the message is dealt with, so it sends no second answer.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QStringLiteral("GetAll"))
            connection.send(message.createReply(QVariant::fromValue(m_properties)));
        else
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }

private:
    QVariantMap m_properties;
};

qsizetype listed(TrayController& controller)
{
    // Blocks until the discovery coroutine ends, running an event loop meanwhile, so bus messages
    // can be handled here too.
    return QCoro::waitFor(controller.discoverItems(false)).size();
}

// Takes the bus's messages as they come until the controller lists `count` items; QTest's waiting would
// add its own pauses to the time.
void waitUntilListed(TrayController& controller, qsizetype count)
{
    QElapsedTimer watchdog;
    watchdog.start();
    // Compares for equality, so the same loop waits for the list to fill and to empty. After ten
    // seconds it ends the program instead of hanging.
    while (listed(controller) != count) {
        if (watchdog.hasExpired(10000))
            qFatal("tray_bench: the controller lists %lld items, not %lld", qlonglong(listed(controller)),
                qlonglong(count));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
}

void BM_DiscoverFiftyItems(benchmark::State& state)
{
    // Declared first and so destroyed last: the daemon outlives the controller connected to it.
    PrivateBus bus;
    RealClock clock;
    DesktopWorkspace workspace(RunningApplication { 1, QStringLiteral("tuckbay") });
    TrayController controller(QDBusConnection::connectToBus(bus.address, QStringLiteral("tuckbay")), clock,
        workspace, std::make_unique<DesktopApplications>());
    controller.start();
    // Registrations sent before the watcher has its name would find no one to take them; two
    // strategies are the sign that it has.
    if (!QTest::qWaitFor([&] { return controller.hidingStatus().strategies().size() == 2; }))
        qFatal("tray_bench: Tuckbay did not become the watcher");

    // Keeps connection names unique across rounds, as in app-0-7 and then app-1-7, since
    // connectToBus returns the existing connection for a name already in use.
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Item>> items;
        QStringList names;
        for (int i = 0; i < itemCount; ++i) {
            names.append(QStringLiteral("app-%1-%2").arg(round).arg(i));
            QDBusConnection application = QDBusConnection::connectToBus(bus.address, names.back());
            items.push_back(std::make_unique<Item>(i));
            // Each item has a connection of its own, so all fifty can use the same path. The
            // connection does not own the item; the vector keeps it alive until after the
            // disconnect.
            application.registerVirtualObject(QStringLiteral("/StatusNotifierItem"), items.back().get());
        }
        ++round;
        state.ResumeTiming();

        for (const QString& name : std::as_const(names)) {
            QDBusMessage call
                = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
                    QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.kde.StatusNotifierWatcher"),
                    QStringLiteral("RegisterStatusNotifierItem"));
            call << QStringLiteral("/StatusNotifierItem");
            // Looks up the connection opened above by its name. The call carries only a path, so
            // the sender is what tells the items apart. No reply is awaited, and a lost
            // registration shows as the wait running out.
            QDBusConnection(name).asyncCall(call);
        }
        waitUntilListed(controller, itemCount);

        state.PauseTiming();
        for (const QString& name : std::as_const(names))
            QDBusConnection::disconnectFromBus(name);
        // The next round must start from an empty list, or leftovers would count towards its
        // fifty.
        waitUntilListed(controller, 0);
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// repeat the untimed connecting and disconnecting as often.
BENCHMARK(BM_DiscoverFiftyItems)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
