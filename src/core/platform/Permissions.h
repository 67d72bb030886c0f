#pragma once

namespace tuckbay {

// The two privacy permissions Tuckbay depends on. Granting happens outside the application, so every
// read answers the current state.
class Permissions {
public:
    virtual ~Permissions() = default;

    virtual bool isProcessTrusted() = 0;
    // Shows the system's prompt when prompt is true and the process is not trusted yet.
    virtual bool isProcessTrustedWithOptions(bool prompt) = 0;
    virtual bool preflightScreenCaptureAccess() = 0;
    // May ask the user; answers the state right after asking.
    virtual bool requestScreenCaptureAccess() = 0;
};

} // namespace tuckbay
