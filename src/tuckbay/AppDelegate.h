#pragma once

#include "app/TuckbaySystem.h"
#include "core/platform/PlatformPorts.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QSettings;

namespace tuckbay {

class AlertPresenter;
class HttpClient;
class TaskRunner;

namespace ui {
    class OnboardingWindowController;
    class SettingsWindowController;
    class ShelfPanelController;
} // namespace ui

// The start and the end of Tuckbay: builds every long-lived object, wires and starts them when launching
// finishes, decides about onboarding, opens the shelf when Tuckbay is launched again, and stops the
// coordinator at the end. Its only permanent presence is the status item.
class AppDelegate final : public QObject {
    Q_OBJECT

public:
    // Builds the object graph; nothing is shown and nothing touches other applications yet. Everything
    // handed in outlives the delegate; `userDefaults` holds onboarding's relaunch flag.
    AppDelegate(const PlatformPorts& ports, TaskRunner& tasks, HttpClient& http, AlertPresenter& alerts,
        QSettings& userDefaults, const TuckbaySystem::Settings& settings, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Tuckbay was launched while running: the shelf opens.
    bool applicationShouldHandleReopen();
    void applicationWillTerminate();

    TuckbaySystem& system() { return *m_system; }
    // Nothing before launching finished.
    ui::ShelfPanelController* shelfPanelController() const;
    ui::SettingsWindowController* settingsWindowController() const;
    // Nothing until onboarding was first shown.
    ui::OnboardingWindowController* onboardingController() const;

signals:
    // Quit was chosen in the status item's menu, the coordinator has stopped: the program should end.
    void quitRequested();
    // Onboarding asks for the program to start again, with the same arguments, and this run to end.
    void relaunchRequested();

private:
    void showOnboarding(int initialStep);
    void openShelfAfterRelaunch();

    const PlatformPorts m_ports;
    std::unique_ptr<TuckbaySystem> m_system;
    QPointer<ui::ShelfPanelController> m_shelfPanelController;
    QPointer<ui::SettingsWindowController> m_settingsWindowController;
    QPointer<ui::OnboardingWindowController> m_onboardingController;
};

} // namespace tuckbay
