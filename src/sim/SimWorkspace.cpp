/*
 * Presents the scenario's applications as records of running ones. Icons are drawn once in the
 * constructor and stored by pid; record joins them with an application's details for the queries
 * and for the launch and termination signals. The desktop decides which pids are running, while
 * this program's own record is built separately and added to the list. Activating an application
 * or opening a URL leaves an event in the desktop's log.
 */
#include "sim/SimWorkspace.h"

#include "sim/SimulatedDesktop.h"

#include <QPainter>

namespace tuckbay::sim {

namespace {

    // A rounded square in the application's colour with its initial, so that icons tell apps apart.
    QImage makeIcon(const QColor& color, const QString& letter)
    {
        QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The square leaves a margin of 4 pixels on each side (4 + 56 + 4 = 64). The letter is
        // centred in the same rectangle.
        painter.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
        QFont font = painter.font();
        font.setPixelSize(34);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, letter);
        return icon;
    }

} // namespace

SimWorkspace::SimWorkspace(SimulatedDesktop& desktop, QObject* parent)
    : Workspace(parent)
    , m_desktop(desktop)
    , m_fileIcon(makeIcon(QColor(0x9C, 0xA3, 0xAF), QString()))
{
    for (const AppSpec& app : desktop.scenario().apps) {
        // No icon is stored without a bundle path, and record then reports none.
        if (!app.bundlePath)
            continue;
        const QColor color = app.items.empty() ? QColor(0x6B, 0x72, 0x80) : app.items.front().color;
        // A name such as "notes" gives N and a missing one gives a question mark; an empty name
        // leaves the square blank.
        m_appIcons[app.pid] = makeIcon(color, app.name.value_or(QStringLiteral("?")).left(1).toUpper());
    }
    connect(&desktop, &SimulatedDesktop::applicationLaunched, this,
        [this](qint32 pid) { emit didLaunchApplication(record(*m_desktop.application(pid))); });
    // Reads the application's details after it has ended, so the desktop must still find the pid
    // when this signal arrives.
    connect(&desktop, &SimulatedDesktop::applicationTerminated, this,
        [this](qint32 pid) { emit didTerminateApplication(record(*m_desktop.application(pid))); });
}

RunningApplication SimWorkspace::record(const AppSpec& app) const
{
    const auto icon = m_appIcons.find(app.pid);
    return { app.pid, app.bundleIdentifier, app.name, app.bundlePath,
        icon == m_appIcons.end() ? std::nullopt : std::optional(icon->second) };
}

QList<RunningApplication> SimWorkspace::runningApplications()
{
    QList<RunningApplication> result;
    for (const AppSpec& app : m_desktop.runningApplications())
        result.append(record(app));
    result.append(currentApplication());
    return result;
}

std::optional<RunningApplication> SimWorkspace::runningApplication(qint32 pid)
{
    // Tested first because this program's record comes from the scenario's tuckbay part, not from
    // an AppSpec.
    if (pid == m_desktop.ownPid())
        return currentApplication();
    if (!m_desktop.isRunning(pid))
        return std::nullopt;
    return record(*m_desktop.application(pid));
}

std::optional<RunningApplication> SimWorkspace::menuBarOwningApplication()
{
    return RunningApplication { m_desktop.frontApplicationPid(), std::nullopt,
        SimulatedDesktop::frontApplicationName(), std::nullopt, std::nullopt };
}

QString SimWorkspace::operatingSystemVersionString()
{
    return m_desktop.scenario().os.version;
}

RunningApplication SimWorkspace::currentApplication()
{
    const TuckbaySpec& tuckbay = m_desktop.scenario().tuckbay;
    return { m_desktop.ownPid(), tuckbay.bundleIdentifier, QStringLiteral("Tuckbay"), tuckbay.bundlePath,
        std::nullopt };
}

bool SimWorkspace::activate(qint32 pid)
{
    // A pid that isn't running is turned away before the desktop is asked, and the event is
    // recorded only once activation has succeeded.
    if (!m_desktop.isRunning(pid) || !m_desktop.activate(pid))
        return false;
    m_desktop.events().record(QStringLiteral("appActivated"), { { QStringLiteral("pid"), pid } });
    return true;
}

bool SimWorkspace::openURL(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // The event is the whole effect; no browser is started.
    m_desktop.events().record(QStringLiteral("urlOpened"), { { QStringLiteral("url"), url.toString() } });
    return true;
}

QImage SimWorkspace::iconForFile(const QString&)
{
    return m_fileIcon;
}

std::optional<QVariantMap> SimWorkspace::bundleInfoDictionary(const QString& bundlePath)
{
    const Scenario& scenario = m_desktop.scenario();
    // This program's own path is compared first, so it wins over an application listed with the
    // same path.
    if (bundlePath == scenario.tuckbay.bundlePath) {
        QVariantMap info { { QStringLiteral("CFBundleName"), QStringLiteral("Tuckbay") },
            { QStringLiteral("CFBundleShortVersionString"), scenario.tuckbay.version } };
        if (scenario.tuckbay.bundleIdentifier)
            info.insert(QStringLiteral("CFBundleIdentifier"), *scenario.tuckbay.bundleIdentifier);
        return info;
    }
    for (const AppSpec& app : scenario.apps) {
        // An application without a bundle path equals no string and is passed over. If two share a
        // path, the first one answers.
        if (app.bundlePath != bundlePath)
            continue;
        QVariantMap info;
        // A missing value leaves its key out, so a caller can tell it from an empty one.
        if (app.infoDisplayName)
            info.insert(QStringLiteral("CFBundleDisplayName"), *app.infoDisplayName);
        if (app.infoName)
            info.insert(QStringLiteral("CFBundleName"), *app.infoName);
        if (app.bundleIdentifier)
            info.insert(QStringLiteral("CFBundleIdentifier"), *app.bundleIdentifier);
        return info;
    }
    return std::nullopt;
}

} // namespace tuckbay::sim
