#pragma once

#include "core/platform/Permissions.h"
#include "sim/EventLog.h"
#include "sim/Scenario.h"

#include <atomic>

namespace tuckbay::sim {

// The privacy permissions, as the scenario and its grant and revoke steps set them. Any thread may read.
class SimPermissions final : public Permissions {
public:
    SimPermissions(const PermissionsSpec& spec, EventLog& events);

    bool isProcessTrusted() override;
    bool isProcessTrustedWithOptions(bool prompt) override;
    bool preflightScreenCaptureAccess() override;
    bool requestScreenCaptureAccess() override;

    // What the user does in the system's settings.
    void setGranted(PermissionKind permission, bool granted);

private:
    // A prompt appears only while the permission is missing; with grantOnPrompt the user agrees at once.
    bool prompt(std::atomic<bool>& granted, const QString& permission);

    EventLog& m_events;
    const bool m_grantOnPrompt;
    std::atomic<bool> m_accessibility;
    std::atomic<bool> m_screenRecording;
};

} // namespace tuckbay::sim
