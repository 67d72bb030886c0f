// Tuckbay against real applications from the distribution, each publishing its status item and menu the
// way it does on a user's desktop: a Qt 5 program (its tray's own D-Bus code) and a GTK one (the
// AppIndicator library). Tuckbay's side runs in the test process as `tuckbay --desktop` builds it.
#include "DesktopSession.h"
#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "core/storage/ShelfStore.h"
#include "linux/DesktopApplications.h"
#include "linux/LinuxPlatform.h"
#include "linux/TrayController.h"
#include "scenario/OfflineHttpClient.h"
#include "scenario/UnattendedAlertPresenter.h"
#include "ui/common/Symbols.h"

#include <QCoroTask>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <functional>
#include <gmock/gmock.h>

namespace tuckbay {
namespace {

    using namespace std::chrono_literals;

    // A watchdog for what real programs do in their own time, never a measure of speed.
    constexpr int patienceMilliseconds = 30000;

    // An application as the desktop names it, and entries its status item's menu really has.
    struct RealApplication {
        QString program;
        QString identifier;
        QString name;
        QStringList menuEntries;
    };

    const RealApplication copyq { QStringLiteral("copyq"), QStringLiteral("com.github.hluk.copyq"),
        QStringLiteral("CopyQ"), { QStringLiteral("&Show/Hide"), QStringLiteral("E&xit") } };
    const RealApplication xpad { QStringLiteral("xpad"), QStringLiteral("xpad"), QStringLiteral("Xpad"),
        { QStringLiteral("&New"), QStringLiteral("&Quit") } };
    const QList<RealApplication> applications { copyq, xpad };

    // Whether the picture shows anything: an icon that was not found draws nothing.
    bool hasDrawing(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() > 0)
                    return true;
            }
        }
        return false;
    }

    // Tuckbay as `tuckbay --desktop` builds it, without its windows, on the session's bus; `generation`
    // tells a restarted Tuckbay's connections from the last one's.
    class TuckbayOnBus final {
    public:
        TuckbayOnBus(test::PrivateBus& bus, const QString& layoutFile, ManualClock& clock, TaskRunner& tasks,
            int generation)
            : m_connections { QStringLiteral("tuckbay-%1").arg(generation),
                QStringLiteral("tuckbay-item-%1").arg(generation) }
            , m_platform(bus.connect(m_connections.main), bus.connect(m_connections.item), clock, {})
            , m_userDefaults(
                  QFileInfo(layoutFile).dir().filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
            , m_system(m_platform.ports(), tasks, m_http, m_alerts, m_userDefaults, settings(layoutFile))
        {
            QObject::connect(m_tray, &xdg::TrayController::itemLooksChanged, &m_system.coordinator(),
                &AppCoordinator::refresh);
            m_tray->start();
            m_system.coordinator().start();
        }

        ~TuckbayOnBus() { m_system.coordinator().stop(); }

        ShelfStore& store() { return m_system.store(); }
        AppCoordinator& coordinator() { return m_system.coordinator(); }
        xdg::TrayController& tray() { return *m_tray; }

        // The application's live item, if there is one.
        std::optional<LiveMenuBarItem> liveItemOf(const RealApplication& application)
        {
            for (const LiveMenuBarItem& item : store().liveItems()) {
                if (item.bundleIdentifier == application.identifier)
                    return item;
            }
            return std::nullopt;
        }

        // The shelf the application's item is listed on, live or offline.
        std::optional<LiveMenuBarItem> listedItemOf(const RealApplication& application, const QString& shelf)
        {
            for (const LiveMenuBarItem& item : store().items(shelf, QString(), true)) {
                if (item.bundleIdentifier == application.identifier)
                    return item;
            }
            return std::nullopt;
        }

    private:
        // Gone last, as a program's connections go when it ends.
        struct Connections {
            QString main;
            QString item;
            ~Connections()
            {
                QDBusConnection::disconnectFromBus(main);
                QDBusConnection::disconnectFromBus(item);
            }
        };

        TuckbaySystem::Settings settings(const QString& layoutFile)
        {
            TuckbaySystem::Settings settings;
            settings.layoutFilePath = layoutFile;
            settings.menuBar = [this](const PlatformPorts& ports, TaskRunner&) {
                auto controller = std::make_unique<xdg::TrayController>(m_platform.bus(), ports.clock,
                    m_platform.workspace(), std::make_unique<xdg::DesktopApplications>());
                m_tray = controller.get();
                return controller;
            };
            return settings;
        }

        Connections m_connections;
        xdg::LinuxPlatform m_platform;
        OfflineHttpClient m_http;
        UnattendedAlertPresenter m_alerts;
        xdg::TrayController* m_tray = nullptr;
        QSettings m_userDefaults;
        TuckbaySystem m_system;
    };

    // A session with Tuckbay as its watcher first, as a desktop would have it, and then each application.
    class RealApplicationsTest : public ::testing::Test {
    protected:
        // The program's icon theme, where items that name their icons find them.
        static void SetUpTestSuite() { ui::Symbols::useIconTheme(); }

        void SetUp() override
        {
            ASSERT_TRUE(session.problem().isEmpty()) << session.problem().toStdString();
            startTuckbay();
            for (const RealApplication& application : applications) {
                ASSERT_TRUE(session.launch(application.program)) << session.problem().toStdString();
                ASSERT_TRUE(eventually([&] { return tuckbay->liveItemOf(application).has_value(); }))
                    << application.program.toStdString()
                    << " never showed a status item to Tuckbay; it said:\n"
                    << session.output(application.program).toStdString();
            }
        }

        void startTuckbay()
        {
            tuckbay.reset();
            tuckbay = std::make_unique<TuckbayOnBus>(
                session.bus(), layout.filePath(QStringLiteral("shelves.json")), clock, tasks, ++generation);
        }

        // Waits for `condition` while Tuckbay's own pauses pass, the manual clock moving on no faster than
        // real time: a peer has at least the time to answer that it would have outside the test.
        bool eventually(const std::function<bool()>& condition)
        {
            return QTest::qWaitFor(
                [&] {
                    clock.advance(10ms);
                    return condition();
                },
                patienceMilliseconds);
        }

        // The entries a second host, such as the desktop's own panel, is told about.
        QStringList panelSees()
        {
            QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
                QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("Get"));
            get << QStringLiteral("org.kde.StatusNotifierWatcher")
                << QStringLiteral("RegisteredStatusNotifierItems");
            QDBusPendingCall call = panel.asyncCall(get);
            if (!QTest::qWaitFor([&] { return call.isFinished(); }, patienceMilliseconds))
                return { QStringLiteral("no answer from the watcher") };
            return call.reply().arguments().value(0).value<QDBusVariant>().variant().toStringList();
        }

        // Whether the panel is told of the items of exactly these applications, by their processes.
        bool panelShowsOnly(const QList<RealApplication>& shown)
        {
            QSet<qint32> expected;
            for (const RealApplication& application : shown) {
                if (const std::optional<LiveMenuBarItem> item = tuckbay->liveItemOf(application))
                    expected.insert(item->pid);
            }
            QSet<qint32> told;
            for (const QString& entry : panelSees()) {
                const QDBusReply<uint> owner = panel.interface()->servicePid(entry.section(u'/', 0, 0));
                told.insert(owner.isValid() ? qint32(owner.value()) : -1);
            }
            return told == expected;
        }

        // What Tuckbay and the panel see, for a failure's message.
        std::string seen()
        {
            QStringList lines;
            for (const LiveMenuBarItem& item : tuckbay->store().liveItems())
                lines.append(QStringLiteral("live %1 (process %2)").arg(item.id()).arg(item.pid));
            lines.append(QStringLiteral("panel: ") + panelSees().join(u' '));
            lines.append(QCoro::waitFor(tuckbay->tray().generateDiagnostics(false)).lines);
            return lines.join(u'\n').toStdString();
        }

        test::DesktopSession session;
        QDBusConnection panel = session.bus().connect(QStringLiteral("panel"));
        TaskRunner tasks;
        ManualClock clock { tasks };
        QTemporaryDir layout;
        int generation = 0;
        std::unique_ptr<TuckbayOnBus> tuckbay;
    };

    TEST_F(RealApplicationsTest, EachApplicationsItemIsNamedByItsDesktopEntryAndHasItsIcon)
    {
        for (const RealApplication& application : applications) {
            SCOPED_TRACE(application.program.toStdString());
            const LiveMenuBarItem item = *tuckbay->liveItemOf(application);
            EXPECT_EQ(item.appName, application.name);
            EXPECT_TRUE(item.id().startsWith(application.identifier + QStringLiteral("::")))
                << item.id().toStdString();
            EXPECT_TRUE(item.isOnline);
            ASSERT_TRUE(item.icon.has_value());
            EXPECT_TRUE(hasDrawing(*item.icon));
        }
    }

    TEST_F(RealApplicationsTest, ATilesClickShowsTheApplicationsOwnMenu)
    {
        // The Qt program answers a plain click itself (it shows its window); both have a menu on the
        // secondary click, and the AppIndicator program on the plain one too, as it has no other verb.
        const struct {
            RealApplication application;
            bool secondaryClick;
        } clicks[] = { { copyq, true }, { xpad, false }, { xpad, true } };
        for (const auto& click : clicks) {
            SCOPED_TRACE(
                click.application.program.toStdString() + (click.secondaryClick ? " secondary" : ""));
            const QMenu* before = tuckbay->tray().openMenu();
            tuckbay->coordinator().handleItemClick(
                *tuckbay->liveItemOf(click.application), click.secondaryClick);
            ASSERT_TRUE(eventually([&] {
                const QMenu* menu = tuckbay->tray().openMenu();
                return menu && menu != before && menu->isVisible();
            }));
            QStringList entries;
            for (const QAction* action : tuckbay->tray().openMenu()->actions())
                entries.append(action->text());
            for (const QString& entry : click.application.menuEntries)
                EXPECT_TRUE(entries.contains(entry)) << entries.join(u'|').toStdString();
            tuckbay->tray().openMenu()->close();
        }
    }

    TEST_F(RealApplicationsTest, AnEntryChosenInTheMenuReachesTheApplication)
    {
        tuckbay->coordinator().handleItemClick(*tuckbay->liveItemOf(xpad), false);
        ASSERT_TRUE(eventually([&] { return tuckbay->tray().openMenu() != nullptr; }));
        QAction* quit = nullptr;
        ASSERT_TRUE(eventually([&] {
            for (QAction* action : tuckbay->tray().openMenu()->actions()) {
                if (action->text() == QStringLiteral("&Quit"))
                    quit = action;
            }
            return quit != nullptr;
        }));
        quit->trigger();

        EXPECT_TRUE(eventually([&] { return !session.isRunning(xpad.program); }));
        EXPECT_TRUE(eventually([&] { return !tuckbay->liveItemOf(xpad); }));
    }

    TEST_F(RealApplicationsTest, AHiddenItemLeavesAnotherHostsViewAndStaysHiddenAcrossARestart)
    {
        ASSERT_TRUE(eventually([&] { return panelShowsOnly(applications); })) << seen();

        tuckbay->coordinator().moveItem(tuckbay->liveItemOf(copyq)->id(), Shelf::hiddenID);
        EXPECT_TRUE(eventually([&] { return panelShowsOnly({ xpad }); })) << seen();

        // The applications find the new watcher by themselves and register again.
        startTuckbay();
        ASSERT_TRUE(eventually([&] { return tuckbay->liveItemOf(copyq) && tuckbay->liveItemOf(xpad); }))
            << seen();
        EXPECT_TRUE(tuckbay->listedItemOf(copyq, Shelf::hiddenID).has_value());
        EXPECT_TRUE(tuckbay->listedItemOf(xpad, Shelf::alwaysVisibleID).has_value());
        EXPECT_TRUE(eventually([&] { return panelShowsOnly({ xpad }); })) << seen();
    }

    TEST_F(RealApplicationsTest, AKilledApplicationsTileGoesOffline)
    {
        const QString rawID = tuckbay->liveItemOf(xpad)->id();
        session.kill(xpad.program);

        ASSERT_TRUE(eventually([&] { return !tuckbay->liveItemOf(xpad); }));
        const std::optional<LiveMenuBarItem> offline = tuckbay->listedItemOf(xpad, Shelf::alwaysVisibleID);
        ASSERT_TRUE(offline.has_value());
        EXPECT_EQ(offline->id(), rawID);
        EXPECT_FALSE(offline->isOnline);
        EXPECT_EQ(offline->appName, xpad.name);
        EXPECT_TRUE(tuckbay->liveItemOf(copyq).has_value());
    }

} // namespace
} // namespace tuckbay
