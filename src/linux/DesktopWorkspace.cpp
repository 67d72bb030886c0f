/*
 * Keeps one entry per process from the list it is given and tells launches and quits by comparing
 * counts per process identifier. The version string and the opening of URLs are left to Qt.
 */
#include "linux/DesktopWorkspace.h"

#include <QDesktopServices>
#include <QSysInfo>

namespace tuckbay::xdg {

namespace {

    QHash<qint32, int> itemsByProcess(const QList<RunningApplication>& applications)
    {
        QHash<qint32, int> counts;
        for (const RunningApplication& application : applications)
            ++counts[application.processIdentifier];
        return counts;
    }

} // namespace

DesktopWorkspace::DesktopWorkspace(RunningApplication own, QObject* parent)
    : Workspace(parent)
    , m_own(std::move(own))
{
}

void DesktopWorkspace::setItemApplications(const QList<RunningApplication>& applications)
{
    const QHash<qint32, int> before = itemsByProcess(m_applications);
    const QHash<qint32, int> now = itemsByProcess(applications);
    // The old list is kept aside because an application that has quit is no longer in the new one,
    // yet its signal must carry it.
    const QList<RunningApplication> previous = std::exchange(m_applications, {});
    for (const RunningApplication& application : applications) {
        // Looks in the list being built, so the first entry for a process identifier is kept and
        // later ones are dropped.
        if (!runningApplication(application.processIdentifier))
            m_applications.append(application);
    }
    // Both signals go out after m_applications is replaced, quits first, so a slot that asks for
    // the running applications gets the new list. A missing process counts as 0: one that was
    // there and is gone gives 0 < 1, a quit.
    for (const RunningApplication& application : previous) {
        if (now.value(application.processIdentifier) < before.value(application.processIdentifier))
            emit didTerminateApplication(application);
    }
    for (const RunningApplication& application : std::as_const(m_applications)) {
        if (now.value(application.processIdentifier) > before.value(application.processIdentifier))
            emit didLaunchApplication(application);
    }
}

std::optional<RunningApplication> DesktopWorkspace::runningApplication(qint32 pid)
{
    for (const RunningApplication& application : std::as_const(m_applications)) {
        if (application.processIdentifier == pid)
            return application;
    }
    return std::nullopt;
}

QString DesktopWorkspace::operatingSystemVersionString()
{
    return QSysInfo::prettyProductName();
}

bool DesktopWorkspace::openURL(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace tuckbay::xdg
