#pragma once

#include "core/async/Clock.h"
#include "core/platform/PlatformPorts.h"

#include <QObject>
#include <memory>

namespace tuckbay {

// Whether Tuckbay may read other applications' menu bars (Accessibility), capture the screen (Screen
// Recording, for live icons) and start at login. The user grants these outside the application, so the
// manager re-reads them on a timer while polling runs; each change signal fires only on a real change.
// Main thread only.
class PermissionManager final : public QObject {
    Q_OBJECT

public:
    // Reads the three facts once, so they are meaningful from the start.
    explicit PermissionManager(const PlatformPorts& ports, QObject* parent = nullptr);

    bool isAccessibilityGranted() const { return m_isAccessibilityGranted; }
    bool isScreenRecordingGranted() const { return m_isScreenRecordingGranted; }
    bool isLaunchAtLoginEnabled() const { return m_isLaunchAtLoginEnabled; }

    void refresh();
    // Replaces any running poll; the first reading comes one interval after the start.
    void startPolling(Clock::Seconds interval);
    void stopPolling();

    void requestAccessibility();
    void openAccessibilitySettings();
    void requestScreenRecording();
    void openScreenRecordingSettings();
    void openMenuBarSettings();

    // Answers whether the system accepted the change. isLaunchAtLoginEnabled shows the real status
    // afterwards, which may still be off while the login item waits for the user's approval.
    bool setLaunchAtLogin(bool enable);

signals:
    void isAccessibilityGrantedChanged();
    void isScreenRecordingGrantedChanged();
    void isLaunchAtLoginEnabledChanged();

private:
    void openSettings(const QString& location);

    PlatformPorts m_ports;
    bool m_isAccessibilityGranted = false;
    bool m_isScreenRecordingGranted = false;
    bool m_isLaunchAtLoginEnabled = false;
    std::unique_ptr<RepeatingTimer> m_pollTimer;
};

} // namespace tuckbay
