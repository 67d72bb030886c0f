/*
 * Keeps a cached copy of three system settings and announces differences. Timer ticks, permission
 * requests and login item changes all end in refresh(), which reads the ports again and passes
 * each answer through assign(), so the cached fields have a single writer. The settings panes are
 * opened by URL through openSettings().
 */
#include "core/permissions/PermissionManager.h"

#include "core/platform/LoginItems.h"
#include "core/platform/Permissions.h"
#include "core/platform/Workspace.h"

#include <QUrl>

namespace tuckbay {

namespace {

    // The member pointer lets one helper serve all three properties, each with its own change
    // signal.
    void assign(PermissionManager* manager, bool& field, bool value, void (PermissionManager::*changed)())
    {
        if (field == value)
            return;
        // Stored before the signal, so a slot that calls the getter sees the new value.
        field = value;
        emit(manager->*changed)();
    }

} // namespace

PermissionManager::PermissionManager(const PlatformPorts& ports, QObject* parent)
    : QObject(parent)
    , m_ports(ports)
{
    refresh();
}

void PermissionManager::refresh()
{
    assign(this, m_isAccessibilityGranted, m_ports.permissions.isProcessTrusted(),
        &PermissionManager::isAccessibilityGrantedChanged);
    assign(this, m_isScreenRecordingGranted, m_ports.permissions.preflightScreenCaptureAccess(),
        &PermissionManager::isScreenRecordingGrantedChanged);
    // Only the enabled status counts as on; requiresApproval and notFound both read as false.
    assign(this, m_isLaunchAtLoginEnabled, m_ports.loginItems.mainAppStatus() == LoginItemStatus::enabled,
        &PermissionManager::isLaunchAtLoginEnabledChanged);
}

void PermissionManager::startPolling(Clock::Seconds interval)
{
    stopPolling();
    // The refresh runs as a task of its own, never inside the timer's callback.
    m_pollTimer = m_ports.clock.startRepeating(interval,
        [this] { QMetaObject::invokeMethod(this, &PermissionManager::refresh, Qt::QueuedConnection); });
}

void PermissionManager::stopPolling()
{
    // Does nothing when no poll runs. A refresh that a tick has already queued still runs
    // afterwards.
    m_pollTimer.reset();
}

void PermissionManager::requestAccessibility()
{
    // The answer is ignored because refresh() reads the state again below; a grant made later in
    // the settings is picked up by the next refresh.
    m_ports.permissions.isProcessTrustedWithOptions(true);
    openAccessibilitySettings();
    refresh();
}

void PermissionManager::openAccessibilitySettings()
{
    openSettings(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

void PermissionManager::requestScreenRecording()
{
    m_ports.permissions.requestScreenCaptureAccess();
    openScreenRecordingSettings();
    refresh();
}

void PermissionManager::openScreenRecordingSettings()
{
    openSettings(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"));
}

void PermissionManager::openMenuBarSettings()
{
    openSettings(QStringLiteral("x-apple.systempreferences:com.apple.ControlCenter-Settings.extension"));
}

bool PermissionManager::setLaunchAtLogin(bool enable)
{
    const bool succeeded
        = enable ? m_ports.loginItems.registerMainApp() : m_ports.loginItems.unregisterMainApp();
    // Runs after a refusal too, so the cached flag follows the system's status and not the
    // requested value.
    refresh();
    return succeeded;
}

void PermissionManager::openSettings(const QString& location)
{
    // Strict parsing makes a malformed location invalid, and it is then dropped silently.
    const QUrl url(location, QUrl::StrictMode);
    if (url.isValid())
        m_ports.workspace.openURL(url);
}

} // namespace tuckbay
