#include "linux/DesktopWorkspace.h"

#include <QDesktopServices>
#include <QSysInfo>

namespace tuckbay::xdg {

namespace {

    bool listed(const QList<RunningApplication>& applications, const RunningApplication& application)
    {
        return std::any_of(applications.begin(), applications.end(), [&](const RunningApplication& other) {
            return other.processIdentifier == application.processIdentifier;
        });
    }

} // namespace

DesktopWorkspace::DesktopWorkspace(RunningApplication own, QObject* parent)
    : Workspace(parent)
    , m_own(std::move(own))
{
}

void DesktopWorkspace::setApplications(const QList<RunningApplication>& applications)
{
    const QList<RunningApplication> before = std::exchange(m_applications, applications);
    for (const RunningApplication& application : before) {
        if (!listed(applications, application))
            emit didTerminateApplication(application);
    }
    for (const RunningApplication& application : applications) {
        if (!listed(before, application))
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
