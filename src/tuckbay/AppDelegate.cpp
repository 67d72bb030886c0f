/*
 * Builds the system in the constructor and leaves the windows to applicationDidFinishLaunching(),
 * which creates the settings and shelf controllers, connects them and only then starts the
 * coordinator. The onboarding controller is made when it is first needed. The three controllers
 * are held in QPointers, so code that runs later, from a signal or after a wait, can test whether
 * its target still exists. Quit and relaunch go out as signals for the owner to act on.
 */
#include "tuckbay/AppDelegate.h"

#include "app/AppCoordinator.h"
#include "core/async/Clock.h"
#include "core/async/DetachedTask.h"
#include "core/models/RawValueEnum.h"
#include "core/storage/ShelfStore.h"
#include "ui/common/AppIcon.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/settings/SettingsTab.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/shelf/ShelfPanelController.h"

#include <QApplication>

using namespace std::chrono_literals;

namespace tuckbay {

namespace {

    constexpr auto waitBeforeShelfAfterRelaunch = 0.35s;

} // namespace

AppDelegate::AppDelegate(const PlatformPorts& ports, TaskRunner& tasks, HttpClient& http,
    AlertPresenter& alerts, QSettings& userDefaults, const TuckbaySystem::Settings& settings, QObject* parent)
    : QObject(parent)
    , m_ports(ports)
    , m_system(std::make_unique<TuckbaySystem>(ports, tasks, http, alerts, userDefaults, settings))
{
}

// The windows go before the system whose coordinator they follow.
AppDelegate::~AppDelegate()
{
    // No parent is passed to the controllers, so they are deleted here; m_system, a member, is
    // destroyed only after this body. Before launching has finished the pointers are null, and
    // deleting null does nothing.
    delete m_onboardingController;
    delete m_settingsWindowController;
    delete m_shelfPanelController;
}

ui::ShelfPanelController* AppDelegate::shelfPanelController() const
{
    return m_shelfPanelController;
}

ui::SettingsWindowController* AppDelegate::settingsWindowController() const
{
    return m_settingsWindowController;
}

ui::OnboardingWindowController* AppDelegate::onboardingController() const
{
    return m_onboardingController;
}

void AppDelegate::applicationDidFinishLaunching()
{
    // An accessory: closing its last window does not end it, the status item stays.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::appIcon());
    AppCoordinator& coordinator = m_system->coordinator();

    m_settingsWindowController = new ui::SettingsWindowController(coordinator);
    connect(&coordinator, &AppCoordinator::openSettingsRequested, m_settingsWindowController,
        [this](const std::optional<QString>& tab) {
            // The tab arrives as text and may be absent. show() then gets nullopt, as it does when
            // fromRawValue() finds no tab for the text.
            m_settingsWindowController->show(tab ? fromRawValue<ui::SettingsTab>(*tab) : std::nullopt);
        });
    connect(&coordinator, &AppCoordinator::showOnboardingRequested, this, [this] { showOnboarding(0); });

    m_shelfPanelController = new ui::ShelfPanelController(
        coordinator, m_ports.statusBar, m_ports.screens, m_ports.hidEvents, m_ports.clock);
    connect(
        m_shelfPanelController, &ui::ShelfPanelController::quitRequested, this, &AppDelegate::quitRequested);

    // Comes after the connections above, so that requests emitted during the start find their
    // receivers.
    coordinator.start();

    // Asked before the stored setting, so a relaunch opens the shelf even while
    // hasCompletedOnboarding is still false.
    if (coordinator.takeOnboardingRelaunch())
        openShelfAfterRelaunch();
    else if (!m_system->store().settings().hasCompletedOnboarding)
        showOnboarding(0);
}

// The previous run was relaunched during onboarding, which counts as done: the shelf opens instead.
void AppDelegate::openShelfAfterRelaunch()
{
    // The detached task can outlive the delegate, so it holds a QPointer and tests it after the
    // sleep, along with the shelf controller.
    startDetached([self = QPointer(this), &clock = m_ports.clock]() -> QCoro::Task<> {
        co_await clock.sleep(waitBeforeShelfAfterRelaunch);
        if (self && self->m_shelfPanelController)
            self->m_shelfPanelController->openShelf();
    });
}

void AppDelegate::showOnboarding(int initialStep)
{
    // An existing controller is shown again as it is. Building and connecting only when there is
    // none keeps one completion from opening the shelf twice.
    if (!m_onboardingController) {
        m_onboardingController = new ui::OnboardingWindowController(m_system->coordinator(), m_ports.clock);
        connect(m_onboardingController, &ui::OnboardingWindowController::completed, this, [this] {
            if (m_shelfPanelController)
                m_shelfPanelController->openShelf();
        });
        connect(m_onboardingController, &ui::OnboardingWindowController::relaunchRequested, this,
            &AppDelegate::relaunchRequested);
    }
    m_onboardingController->show(initialStep);
}

bool AppDelegate::applicationShouldHandleReopen()
{
    if (m_shelfPanelController)
        m_shelfPanelController->openShelf();
    return true;
}

void AppDelegate::applicationWillTerminate()
{
    m_system->coordinator().stop();
}

} // namespace tuckbay
