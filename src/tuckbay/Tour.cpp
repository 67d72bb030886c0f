#include "tuckbay/Tour.h"

#include "app/AppCoordinator.h"
#include "sim/SimulatedPlatform.h"
#include "tuckbay/AppDelegate.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/shelf/ShelfPanelController.h"
#include "ui/shelf/ShelfRootView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace tuckbay {

namespace {

    // Long enough for windows to show and animations to end on a slow machine.
    constexpr int settleMilliseconds = 1200;

} // namespace

Tour::Tour(AppDelegate& delegate, sim::SimulatedPlatform& platform, const QDir& pictures, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_platform(platform)
    , m_pictures(pictures)
{
    AppCoordinator& coordinator = m_delegate.system().coordinator();
    const auto closeOnboarding = [this] {
        if (ui::OnboardingWindowController* onboarding = m_delegate.onboardingController();
            onboarding && onboarding->window())
            onboarding->window()->close();
    };
    m_stops = {
        { QStringLiteral("onboarding"), [] {} },
        { QStringLiteral("shelf"),
            [this, closeOnboarding] {
                closeOnboarding();
                m_delegate.shelfPanelController()->openShelf();
            } },
        { QStringLiteral("edit-mode"), [this] { click(QStringLiteral("editButton")); } },
        { QStringLiteral("search"),
            [this] {
                click(QStringLiteral("editButton"));
                m_delegate.shelfPanelController()
                    ->rootView()
                    ->findChild<QLineEdit*>(QStringLiteral("searchField"))
                    ->setText(QStringLiteral("e"));
            } },
        { QStringLiteral("settings-general"),
            [this, &coordinator] {
                m_delegate.shelfPanelController()->closeShelf();
                coordinator.requestOpenSettings(QStringLiteral("General"));
            } },
        { QStringLiteral("settings-hiding"),
            [&coordinator] { coordinator.requestOpenSettings(QStringLiteral("Hiding")); } },
        { QStringLiteral("settings-permissions"),
            [&coordinator] { coordinator.requestOpenSettings(QStringLiteral("Permissions")); } },
        { QStringLiteral("context-menu"),
            [this] {
                m_delegate.settingsWindowController()->window()->hide();
                const QRectF trigger = *m_delegate.shelfPanelController()->triggerFrame();
                m_platform.hidEvents().post(
                    { MouseEventType::rightMouseDown, trigger.center(), MouseButton::right, 0 });
            } },
    };
}

void Tour::start()
{
    QTimer::singleShot(settleMilliseconds, this, &Tour::next);
}

void Tour::next()
{
    if (m_next > 0)
        picture(QStringLiteral("%1-%2").arg(m_next, 2, 10, QLatin1Char('0')).arg(m_stops[m_next - 1].name));
    if (m_next == m_stops.size()) {
        QCoreApplication::quit();
        return;
    }
    m_stops[m_next++].action();
    QTimer::singleShot(settleMilliseconds, this, &Tour::next);
}

void Tour::picture(const QString& name)
{
    const QString path = m_pictures.filePath(name + QStringLiteral(".png"));
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "tuckbay: cannot write %s\n", qPrintable(path));
    std::fflush(stdout);
}

void Tour::click(const QString& objectName)
{
    if (auto* button = m_delegate.shelfPanelController()->rootView()->findChild<QAbstractButton*>(objectName))
        button->click();
}

} // namespace tuckbay
