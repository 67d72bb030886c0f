/*
 * Runs Tuckbay's application delegate against a simulated platform, turns JSON steps into actions
 * on its controls and writes its state out as JSON. Construction launches the delegate; after
 * that, each step's action name picks a call on a TuckbayControls made for that step alone. The
 * delegate pointer tells whether Tuckbay is still running: quitting takes a last snapshot of the
 * output and then destroys the delegate, after which steps only warn and the output is copied from
 * the snapshot.
 */
#include "scenario/SimulatedTuckbay.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/menubar/MenuBarControllerProtocol.h"
#include "core/updates/UpdateChecker.h"
#include "scenario/TuckbayControls.h"
#include "sim/SimulatedPlatform.h"
#include "tuckbay/AppDelegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace tuckbay {

namespace {

    // An absent text becomes JSON null, so its key stays in the output and differs from an empty
    // text.
    QJsonValue optionalString(const std::optional<QString>& text)
    {
        return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
    }

} // namespace

// Members are built in the order the class declares them, so the HTTP client, the alerts and the
// settings exist before the delegate that is given them and outlive it. A layout at
// /run/layout.json puts the settings at /run/settings.ini.
SimulatedTuckbay::SimulatedTuckbay(
    sim::SimulatedPlatform& platform, TaskRunner& tasks, const QString& layoutFilePath)
    : m_platform(platform)
    , m_userDefaults(
          QFileInfo(layoutFilePath).dir().filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    , m_delegate(std::make_unique<AppDelegate>(platform.ports(), tasks, m_http, m_alerts, m_userDefaults,
          TuckbaySystem::Settings { layoutFilePath, UpdateChecker::defaultFeedURL() }))
{
    // Both connections come before the launch, so a notice or a quit request raised while
    // launching is caught too.
    QObject::connect(&m_delegate->system().coordinator(), &AppCoordinator::toastPosted, m_delegate.get(),
        [this](const QString& message) { m_toasts.append(message); });
    // Once the menu that asked has finished with the controller.
    QObject::connect(
        m_delegate.get(), &AppDelegate::quitRequested, m_delegate.get(), [this] { quit(); },
        Qt::QueuedConnection);
    m_delegate->applicationDidFinishLaunching();
}

SimulatedTuckbay::~SimulatedTuckbay() = default;

// The caller owns the driver; the platform is held by reference and must outlive it.
std::unique_ptr<sim::TuckbayDriver> SimulatedTuckbay::start(
    sim::SimulatedPlatform& platform, TaskRunner& tasks, const QString& layoutFilePath)
{
    return std::make_unique<SimulatedTuckbay>(platform, tasks, layoutFilePath);
}

// Missing text keys read as empty and missing flags as false: a clickTile step without "secondary"
// is a plain click.
void SimulatedTuckbay::perform(const sim::step::Tuckbay& step)
{
    const QJsonObject& json = step.step;
    const QString action = json.value(QStringLiteral("tuckbay")).toString();
    const QString rawID = json.value(QStringLiteral("rawID")).toString();
    if (!m_delegate) {
        qWarning("tuckbay-sim: \"%s\" after Tuckbay quit does nothing", qPrintable(action));
        return;
    }
    // Holds a reference to the delegate, so it must not be kept from one step to the next: a quit
    // step destroys what it refers to.
    TuckbayControls controls(*m_delegate, m_platform);
    if (action == QLatin1StringView("openShelf")) {
        controls.openShelf();
    } else if (action == QLatin1StringView("closeShelf")) {
        controls.closeShelf();
    } else if (action == QLatin1StringView("refresh")) {
        controls.refresh();
    } else if (action == QLatin1StringView("sync")) {
        controls.applyLayout();
    } else if (action == QLatin1StringView("runDiagnostics")) {
        controls.runDiagnostics();
    } else if (action == QLatin1StringView("quit")) {
        // The queued quit may already have run while the menu's choice settled. The pointer is
        // then null, and sendPostedEvents delivers the events posted to all objects instead.
        controls.quit();
        // Tuckbay ends once the menu has finished with its controller.
        QCoreApplication::sendPostedEvents(m_delegate.get());
    } else if (action == QLatin1StringView("clickTile")) {
        controls.clickTile(rawID, json.value(QStringLiteral("secondary")).toBool(false));
    } else if (action == QLatin1StringView("moveItem")) {
        controls.moveItem(rawID, json.value(QStringLiteral("toShelf")).toString());
    } else if (action == QLatin1StringView("setSetting")) {
        controls.setSetting(
            json.value(QStringLiteral("key")).toString(), json.value(QStringLiteral("value")));
    } else if (action == QLatin1StringView("createShelf")) {
        controls.createShelf(
            json.value(QStringLiteral("name")).toString(), json.value(QStringLiteral("accent")).toString());
    } else if (action == QLatin1StringView("setAlias")) {
        const QJsonValue alias = json.value(QStringLiteral("alias"));
        // Only an explicit JSON null resets the alias. A missing key reads as undefined, which is
        // not null, and gives an empty text.
        controls.setAlias(rawID, alias.isNull() ? std::nullopt : std::optional(alias.toString()));
    } else if (action == QLatin1StringView("renameShelf")) {
        controls.renameShelf(
            json.value(QStringLiteral("id")).toString(), json.value(QStringLiteral("name")).toString());
    } else if (action == QLatin1StringView("deleteShelf")) {
        controls.deleteShelf(json.value(QStringLiteral("id")).toString());
    } else if (action == QLatin1StringView("setAlwaysHidden")) {
        controls.setAlwaysHidden(rawID, json.value(QStringLiteral("alwaysHidden")).toBool());
    }
}

// The menu's Quit has stopped the coordinator; the application's termination stops it again, and the
// process ends, and its status item with it.
void SimulatedTuckbay::quit()
{
    // The snapshot comes after termination, to show the state it leaves, and before the reset,
    // since writeOutput reads live state only while the delegate exists.
    m_delegate->applicationWillTerminate();
    m_outputAtQuit = QJsonObject();
    writeOutput(m_outputAtQuit);
    m_delegate.reset();
}

void SimulatedTuckbay::writeOutput(QJsonObject& output) const
{
    if (!m_delegate) {
        // Copied key by key, so that whatever the caller has already put in the object under other
        // keys stays there.
        for (auto part = m_outputAtQuit.begin(); part != m_outputAtQuit.end(); ++part)
            output.insert(part.key(), part.value());
        return;
    }
    output.insert(QStringLiteral("store"), storeJson());
    output.insert(QStringLiteral("coordinator"), coordinatorJson());
    output.insert(QStringLiteral("engine"),
        QJsonObject { { QStringLiteral("statusSummary"),
            m_delegate->system().menuBarController().hidingStatus().statusSummary() } });
}

// Shelves and live items keep the store's order, while assignments are keyed by raw id. Live items
// are written as ids alone.
QJsonObject SimulatedTuckbay::storeJson() const
{
    const ShelfStore& store = m_delegate->system().store();
    QJsonArray shelves;
    for (const Shelf& shelf : store.shelves())
        shelves.append(shelf.toJson());
    QJsonObject assignments;
    for (const auto& [rawID, assignment] : store.assignments())
        assignments.insert(rawID, assignment.toJson());
    QJsonArray liveItems;
    for (const LiveMenuBarItem& item : store.liveItems())
        liveItems.append(item.id());
    return {
        { QStringLiteral("shelves"), shelves },
        { QStringLiteral("assignments"), assignments },
        { QStringLiteral("settings"), store.settings().toJson() },
        { QStringLiteral("liveItems"), liveItems },
        { QStringLiteral("lastErrorMessage"), optionalString(store.lastErrorMessage()) },
    };
}

// The toast is the one the coordinator holds now, whereas the list has each one posted since the
// launch.
QJsonObject SimulatedTuckbay::coordinatorJson() const
{
    const AppCoordinator& coordinator = m_delegate->system().coordinator();
    const std::optional<MenuBarDiagnosticReport>& report = coordinator.diagnosticReport();
    return {
        { QStringLiteral("isShelfOpen"), coordinator.isShelfOpen() },
        { QStringLiteral("statusToast"), optionalString(coordinator.statusToast()) },
        { QStringLiteral("toasts"), QJsonArray::fromStringList(m_toasts) },
        { QStringLiteral("diagnosticReport"),
            report ? QJsonValue(report->formattedText()) : QJsonValue(QJsonValue::Null) },
    };
}

} // namespace tuckbay
