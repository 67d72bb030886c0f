#include "scenario/SimulatedTuckbay.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/menubar/MacOSMenuBarController.h"
#include "core/menubar/MenuBarHidingEngine.h"
#include "core/models/RawValueEnum.h"
#include "core/permissions/PermissionManager.h"
#include "core/platform/PlatformPorts.h"
#include "core/updates/UpdateChecker.h"
#include "tuckbay/AppDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace tuckbay {

namespace {

    // The tile as the shelf lists it in edit mode, offline items included.
    std::optional<LiveMenuBarItem> findTile(const ShelfStore& store, const QString& rawID)
    {
        for (const Shelf& shelf : store.shelves()) {
            for (const LiveMenuBarItem& item : store.items(shelf.id, QString(), true)) {
                if (item.id() == rawID)
                    return item;
            }
        }
        return std::nullopt;
    }

    QJsonValue optionalString(const std::optional<QString>& text)
    {
        return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
    }

} // namespace

SimulatedTuckbay::SimulatedTuckbay(
    const PlatformPorts& ports, TaskRunner& tasks, const QString& layoutFilePath)
    : m_userDefaults(
        QFileInfo(layoutFilePath).dir().filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    , m_delegate(std::make_unique<AppDelegate>(ports, tasks, m_http, m_alerts, m_userDefaults,
          TuckbaySystem::Settings { layoutFilePath, UpdateChecker::defaultFeedURL() }))
{
    QObject::connect(&m_delegate->system().coordinator(), &AppCoordinator::toastPosted, m_delegate.get(),
        [this](const QString& message) { m_toasts.append(message); });
    // Once the menu that asked has finished with the controller.
    QObject::connect(
        m_delegate.get(), &AppDelegate::quitRequested, m_delegate.get(), [this] { quit(); },
        Qt::QueuedConnection);
    m_delegate->applicationDidFinishLaunching();
}

SimulatedTuckbay::~SimulatedTuckbay() = default;

std::unique_ptr<sim::TuckbayDriver> SimulatedTuckbay::start(
    const PlatformPorts& ports, TaskRunner& tasks, const QString& layoutFilePath)
{
    return std::make_unique<SimulatedTuckbay>(ports, tasks, layoutFilePath);
}

void SimulatedTuckbay::perform(const sim::step::Tuckbay& step)
{
    const QJsonObject& json = step.step;
    const QString action = json.value(QStringLiteral("tuckbay")).toString();
    const QString rawID = json.value(QStringLiteral("rawID")).toString();
    if (!m_delegate) {
        qWarning("tuckbay-sim: \"%s\" after Tuckbay quit does nothing", qPrintable(action));
        return;
    }
    AppCoordinator& coordinator = m_delegate->system().coordinator();
    ShelfStore& store = m_delegate->system().store();

    if (action == QLatin1StringView("openShelf")) {
        shelf()->openShelf();
    } else if (action == QLatin1StringView("closeShelf")) {
        shelf()->closeShelf();
    } else if (action == QLatin1StringView("refresh")) {
        coordinator.refresh();
    } else if (action == QLatin1StringView("sync")) {
        coordinator.applyLayout();
    } else if (action == QLatin1StringView("runDiagnostics")) {
        coordinator.runDiagnostics();
    } else if (action == QLatin1StringView("quit")) {
        quit();
    } else if (action == QLatin1StringView("clickTile")) {
        clickTile(rawID, json.value(QStringLiteral("secondary")).toBool(false));
    } else if (action == QLatin1StringView("moveItem")) {
        coordinator.moveItem(rawID, json.value(QStringLiteral("toShelf")).toString());
    } else if (action == QLatin1StringView("setSetting")) {
        setSetting(json.value(QStringLiteral("key")).toString(), json.value(QStringLiteral("value")));
    } else if (action == QLatin1StringView("createShelf")) {
        createShelf(
            json.value(QStringLiteral("name")).toString(), json.value(QStringLiteral("accent")).toString());
    } else if (action == QLatin1StringView("setAlias")) {
        setAlias(rawID, json.value(QStringLiteral("alias")));
    } else if (action == QLatin1StringView("renameShelf")) {
        store.renameShelf(
            json.value(QStringLiteral("id")).toString(), json.value(QStringLiteral("name")).toString());
    } else if (action == QLatin1StringView("deleteShelf")) {
        store.deleteCustomShelf(json.value(QStringLiteral("id")).toString());
    }
}

// The menu's Quit stops the coordinator, then the application's termination stops it again; the
// process ends, and its status item with it.
void SimulatedTuckbay::quit()
{
    m_delegate->system().coordinator().stop();
    m_delegate->applicationWillTerminate();
    m_outputAtQuit = QJsonObject();
    writeOutput(m_outputAtQuit);
    m_delegate.reset();
}

void SimulatedTuckbay::clickTile(const QString& rawID, bool secondary)
{
    const std::optional<LiveMenuBarItem> item = findTile(m_delegate->system().store(), rawID);
    if (!item) {
        qWarning("tuckbay-sim: no tile for %s on the shelf", qPrintable(rawID));
        return;
    }
    m_delegate->system().coordinator().handleItemClick(*item, secondary);
}

// A settings control writes one field, with the follow-up that control starts.
void SimulatedTuckbay::setSetting(const QString& key, const QJsonValue& value)
{
    QJsonObject json = m_delegate->system().store().settings().toJson();
    if (!json.contains(key)) {
        qWarning("tuckbay-sim: no setting \"%s\"", qPrintable(key));
        return;
    }
    json.insert(key, value);
    const std::optional<AppSettings> changed = AppSettings::fromJson(json);
    if (!changed || changed->toJson().value(key) != value) {
        qWarning("tuckbay-sim: setting \"%s\" cannot take that value", qPrintable(key));
        return;
    }
    AppCoordinator& coordinator = m_delegate->system().coordinator();
    if (key == QLatin1StringView("hidingStrategy")) {
        coordinator.setHidingStrategy(changed->hidingStrategy);
        return;
    }
    if (key == QLatin1StringView("showSystemItems")) {
        coordinator.setShowSystemItems(changed->showSystemItems);
        return;
    }
    if (key == QLatin1StringView("launchAtLogin"))
        m_delegate->system().permissions().setLaunchAtLogin(value.toBool());
    m_delegate->system().store().updateSettings([&](AppSettings& settings) { settings = *changed; });
}

void SimulatedTuckbay::createShelf(const QString& name, const QString& accent)
{
    const std::optional<ShelfAccentColor> chosen
        = accent.isEmpty() ? AppCoordinator::defaultNewShelfAccent : fromRawValue<ShelfAccentColor>(accent);
    if (!chosen) {
        qWarning("tuckbay-sim: no accent \"%s\"", qPrintable(accent));
        return;
    }
    m_delegate->system().coordinator().createCustomShelf(name, *chosen);
}

// "Save" with a text, "Reset" with null; only saving posts a notice.
void SimulatedTuckbay::setAlias(const QString& rawID, const QJsonValue& alias)
{
    const std::optional<LiveMenuBarItem> item = findTile(m_delegate->system().store(), rawID);
    if (!item) {
        qWarning("tuckbay-sim: no tile for %s to label", qPrintable(rawID));
        return;
    }
    m_delegate->system().coordinator().setItemAlias(
        *item, alias.isNull() ? std::nullopt : std::optional(alias.toString()));
}

void SimulatedTuckbay::writeOutput(QJsonObject& output) const
{
    if (!m_delegate) {
        for (auto part = m_outputAtQuit.begin(); part != m_outputAtQuit.end(); ++part)
            output.insert(part.key(), part.value());
        return;
    }
    output.insert(QStringLiteral("store"), storeJson());
    output.insert(QStringLiteral("coordinator"), coordinatorJson());
    output.insert(QStringLiteral("engine"),
        QJsonObject { { QStringLiteral("statusSummary"),
            m_delegate->system().menuBarController().hidingEngine().statusSummary() } });
}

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
