/*
 * Answers permission queries from two atomic flags, which start with the scenario's values and
 * change through setGranted or a prompt. The two requesting methods share prompt, which records an
 * event and may grant; the others just read.
 */
#include "sim/SimPermissions.h"

namespace tuckbay::sim {

SimPermissions::SimPermissions(const PermissionsSpec& spec, EventLog& events)
    : m_events(events)
    , m_grantOnPrompt(spec.grantOnPrompt)
    , m_accessibility(spec.accessibility)
    , m_screenRecording(spec.screenRecording)
{
}

bool SimPermissions::isProcessTrusted()
{
    return m_accessibility;
}

bool SimPermissions::isProcessTrustedWithOptions(bool showPrompt)
{
    if (!showPrompt)
        return m_accessibility;
    return prompt(m_accessibility, QStringLiteral("accessibility"));
}

bool SimPermissions::preflightScreenCaptureAccess()
{
    return m_screenRecording;
}

bool SimPermissions::requestScreenCaptureAccess()
{
    return prompt(m_screenRecording, QStringLiteral("screenRecording"));
}

void SimPermissions::setGranted(PermissionKind permission, bool granted)
{
    (permission == PermissionKind::accessibility ? m_accessibility : m_screenRecording) = granted;
}

// The flag comes by reference, so granting here changes what later queries answer. While it stays
// missing, each request records another prompt.
bool SimPermissions::prompt(std::atomic<bool>& granted, const QString& permission)
{
    if (granted)
        return true;
    m_events.record(QStringLiteral("permissionPrompt"), { { QStringLiteral("permission"), permission } });
    if (m_grantOnPrompt)
        granted = true;
    return granted;
}

} // namespace tuckbay::sim
