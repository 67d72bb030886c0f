#include "app/AppCoordinator.h"
#include "app/MessageBoxAlertPresenter.h"
#include "app/UpdateFeedOption.h"
#include "core/async/RealClock.h"
#include "core/async/TaskRunner.h"
#include "core/common/PrivateFolder.h"
#include "core/updates/NetworkHttpClient.h"
#include "linux/LinuxPlatform.h"
#include "linux/TrayController.h"
#include "sim/DesktopWindow.h"
#include "sim/MenuBarWindow.h"
#include "sim/ScenarioReader.h"
#include "sim/SimulatedMacWindow.h"
#include "sim/SimulatedPlatform.h"
#include "tuckbay/AppDelegate.h"
#include "tuckbay/DataFolder.h"
#include "tuckbay/SingleInstance.h"
#include "tuckbay/Tour.h"
#include "ui/common/Language.h"
#include "ui/common/Symbols.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>
#include <cstdio>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

constexpr int badArguments = 2;
constexpr int alreadyRunning = 1;
// A menu bar as tall as the usual one, when the scenario leaves the display to the screen.
constexpr double menuBarHeight = 37;

int refuse(const QString& message, int status = badArguments)
{
    std::fprintf(stderr, "tuckbay: %s\n", qPrintable(message));
    return status;
}

// Qt reads arguments as UTF-8: another encoding would name a different file than the one meant.
std::optional<QString> argumentNotUtf8(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.toLocal8Bit() != argv[i])
            return QCoreApplication::translate(
                "main", "“%1” is not UTF-8 text, so it names no file Tuckbay can find")
                .arg(argument);
    }
    return std::nullopt;
}

// Nothing when this launch is the instance on its data folder; otherwise how the program ends.
std::optional<int> claimOrHandOver(SingleInstance& instance, const DataFolder& dataFolder, bool touring)
{
    switch (instance.claim()) {
    case SingleInstance::Claim::claimed:
        return std::nullopt;
    case SingleInstance::Claim::failed:
        return refuse(instance.problem());
    case SingleInstance::Claim::heldByAnother:
        break;
    }
    if (touring)
        return refuse(QCoreApplication::translate(
                          "main", "another Tuckbay runs on “%1”; a tour needs a folder of its own")
                          .arg(dataFolder.path()),
            alreadyRunning);
    if (!instance.notifyHolder())
        return refuse(QCoreApplication::translate("main", "another Tuckbay runs on “%1” but does not answer")
                          .arg(dataFolder.path()),
            alreadyRunning);
    return 0;
}

// The scenario as written, with the primary screen as its display unless it fixes one: the simulated
// display's points are then the screen's, and Tuckbay's windows open under the simulated menu bar.
ScenarioReader::Result readDesktop(const QString& path)
{
    const ScenarioReader::Bytes json = ScenarioReader::readBytes(path);
    if (!json.bytes)
        return { std::nullopt, json.error };
    QJsonObject scenario = QJsonDocument::fromJson(*json.bytes).object();
    if (scenario.isEmpty())
        return ScenarioReader::read(*json.bytes); // says what is wrong with it
    if (!scenario.contains(QStringLiteral("displays"))) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen->size();
        scenario.insert(QStringLiteral("displays"),
            QJsonArray { QJsonObject { { "width", size.width() }, { "height", size.height() },
                { "menuBarHeight", menuBarHeight }, { "scale", screen->devicePixelRatio() } } });
    }
    // The steps are tuckbay-sim's; here a person acts.
    scenario.remove(QStringLiteral("steps"));
    return ScenarioReader::read(QJsonDocument(scenario).toJson());
}

// Says "shown" once the menu bar, Tuckbay's item in it, has been painted: what a start is timed by.
class ShownReporter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint has been done.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::puts("shown");
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// Wires the quit and relaunch the delegate asks for, and launches given to another start.
void connectApplication(QApplication& app, AppDelegate& delegate, SingleInstance& instance)
{
    QObject::connect(
        &instance, &SingleInstance::reopened, &delegate, &AppDelegate::applicationShouldHandleReopen);
    QObject::connect(&delegate, &AppDelegate::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    QObject::connect(
        &delegate, &AppDelegate::relaunchRequested, &app,
        [&instance] {
            // The next run must find no other to hand its launch to.
            instance.release();
            QProcess::startDetached(
                QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
}

// Tuckbay on the Linux desktop it runs on: the status items that applications publish on the session bus.
int runOnLinuxDesktop(QApplication& app, QSettings& userDefaults, TuckbaySystem::Settings settings,
    SingleInstance& instance, QStringList autostartArguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return refuse(QCoreApplication::translate("main", "--desktop needs a session bus: %1")
                          .arg(bus.lastError().message()));
    TaskRunner tasks;
    RealClock clock;
    xdg::LinuxPlatform platform(bus,
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("tuckbay-status-item")),
        clock, std::move(autostartArguments));
    xdg::TrayController* tray = nullptr;
    settings.menuBar = [&](const PlatformPorts& ports, TaskRunner&) {
        auto controller = std::make_unique<xdg::TrayController>(
            platform.bus(), ports.clock, platform.workspace(), std::make_unique<xdg::DesktopApplications>());
        tray = controller.get();
        return controller;
    };
    NetworkHttpClient http(clock);
    MessageBoxAlertPresenter alerts;
    AppDelegate delegate(platform.ports(), tasks, http, alerts, userDefaults, settings);
    connectApplication(app, delegate, instance);
    QObject::connect(tray, &xdg::TrayController::itemLooksChanged, &delegate.system().coordinator(),
        &AppCoordinator::refresh);
    tray->start();
    delegate.applicationDidFinishLaunching();
    const int status = QApplication::exec();
    tasks.runReadyTasks();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tuckbay"));
    QApplication::setOrganizationName(QStringLiteral("Tuckbay"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ui::Symbols::useIconTheme();
    ui::Language::install(ui::Language::startupLocaleName());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Tuckbay on the simulated macOS desktop, or with --desktop on this Linux desktop."));
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
        QCoreApplication::translate("main", "The simulated desktop (JSON)."), QStringLiteral("file"),
        QStringLiteral("scenarios/default.json"));
    const QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
        QCoreApplication::translate("main", "Keep Tuckbay's files and settings in <folder>."),
        QStringLiteral("folder"));
    const QCommandLineOption controlsOption(QStringLiteral("controls"),
        QCoreApplication::translate(
            "main", "Show the Simulated Mac window, to launch and quit applications and set permissions."));
    const QCommandLineOption reportShownOption(QStringLiteral("report-shown"),
        QCoreApplication::translate("main",
            "Print \"shown\" once the menu bar with Tuckbay's item has been painted (for timing starts)."));
    const QCommandLineOption desktopOption(QStringLiteral("desktop"),
        QCoreApplication::translate("main",
            "Organise the status items of this Linux desktop, which applications publish on the "
            "session bus, instead of the simulated Mac's."));
    const QCommandLineOption tourOption(QStringLiteral("tour"),
        QCoreApplication::translate("main",
            "Walk through Tuckbay's windows, save a picture of the screen at each step into "
            "<folder>, then quit."),
        QStringLiteral("folder"));
    parser.addOptions({ scenarioOption, dataDirOption, controlsOption, reportShownOption, desktopOption,
        tourOption, updateFeedOption() });
    parser.process(app);

    if (const auto problem = argumentNotUtf8(argc, argv))
        return refuse(*problem);
    const UpdateFeedChoice feed = chooseUpdateFeed(parser);
    if (!feed.error.isEmpty())
        return refuse(feed.error);
    const bool onLinuxDesktop = parser.isSet(desktopOption);
    if (onLinuxDesktop
        && (parser.isSet(scenarioOption) || parser.isSet(tourOption) || parser.isSet(controlsOption)
            || parser.isSet(reportShownOption)))
        return refuse(QCoreApplication::translate("main",
            "--desktop organises this desktop: it takes no --scenario, --controls, --report-shown or "
            "--tour"));
    const ScenarioReader::Result read
        = onLinuxDesktop ? ScenarioReader::Result {} : readDesktop(parser.value(scenarioOption));
    if (!onLinuxDesktop && !read.scenario)
        return refuse(read.error);
    const DataFolder dataFolder(parser.value(dataDirOption));
    if (const auto problem = dataFolder.prepare())
        return refuse(*problem);

    // Launching Tuckbay again only opens the shelf of the one that runs.
    SingleInstance instance(dataFolder.path());
    if (const std::optional<int> status = claimOrHandOver(instance, dataFolder, parser.isSet(tourOption)))
        return *status;
    const QDir pictures(parser.value(tourOption));
    if (parser.isSet(tourOption)) {
        if (const auto problem = makePrivateFolder(pictures.path()))
            return refuse(*problem);
    }
    // Only a desktop the user names brings its layout: the default one's must not stand in for a new
    // user's first layout, which starts from the defaults and the walkthrough.
    const std::optional<QByteArray> layout
        = parser.isSet(scenarioOption) ? read.scenario->layoutFileContents() : std::nullopt;
    if (layout) {
        if (const auto problem = dataFolder.seedLayout(*layout))
            return refuse(
                QCoreApplication::translate("main", "cannot start %1 with the scenario's layout: %2")
                    .arg(dataFolder.layoutPath(), *problem));
    }

    QSettings userDefaults(dataFolder.settingsPath(), QSettings::IniFormat);
    const TuckbaySystem::Settings settings { dataFolder.layoutPath(), feed.feedURL };
    if (onLinuxDesktop) {
        QStringList autostartArguments { QStringLiteral("--desktop") };
        if (parser.isSet(dataDirOption))
            autostartArguments << QStringLiteral("--data-dir") << QDir(dataFolder.path()).absolutePath();
        return runOnLinuxDesktop(app, userDefaults, settings, instance, autostartArguments);
    }

    TaskRunner tasks;
    RealClock clock;
    SimulatedPlatform platform(*read.scenario, clock);
    NetworkHttpClient http(clock);
    MessageBoxAlertPresenter alerts;
    AppDelegate delegate(platform.ports(), tasks, http, alerts, userDefaults, settings);

    // First, so that every other window opens above it.
    DesktopWindow desktopWindow(platform.desktop(), platform.hidEvents());
    desktopWindow.show();
    desktopWindow.lower();
    MenuBarWindow menuBar(platform.desktop(), platform.hidEvents());
    ShownReporter shownReporter;
    if (parser.isSet(reportShownOption))
        menuBar.installEventFilter(&shownReporter);
    menuBar.show();
    SimulatedMacWindow controls(platform);
    if (parser.isSet(controlsOption)) {
        controls.move(16, menuBar.height() + 16); // clear of the menu bar, where no window manager places it
        controls.show();
    }

    connectApplication(app, delegate, instance);
    delegate.applicationDidFinishLaunching();
    Tour tour(delegate, platform, pictures);
    if (parser.isSet(tourOption))
        tour.start();
    const int status = QApplication::exec();
    // Work still on the workers reads the services the delegate owns.
    tasks.runReadyTasks();
    return status;
}
