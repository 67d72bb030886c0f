#include "ui/onboarding/OnboardingWindowController.h"

#include "app/AppCoordinator.h"
#include "ui/common/WindowCloseKeys.h"
#include "ui/onboarding/OnboardingView.h"

#include <QGuiApplication>
#include <QScreen>

namespace tuckbay::ui {

OnboardingWindowController::OnboardingWindowController(
    AppCoordinator& coordinator, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_coordinator(coordinator)
    , m_clock(clock)
{
}

OnboardingWindowController::~OnboardingWindowController()
{
    delete m_window;
}

void OnboardingWindowController::show(int initialStep)
{
    if (!m_window) {
        m_window = new OnboardingView(m_coordinator, m_clock, initialStep);
        m_window->setWindowTitle(tr("Welcome to Tuckbay"));
        // Closable only: the walkthrough neither shrinks to the Dock nor changes size.
        m_window->setWindowFlags(
            Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        closeOnWindowCloseKeys(*m_window);
        connect(m_window, &OnboardingView::closed, this, &OnboardingWindowController::forgetClosedWindow);
        connect(
            m_window, &OnboardingView::finishRequested, this, &OnboardingWindowController::finishAndClose);
        connect(m_window, &OnboardingView::relaunchRequested, this,
            &OnboardingWindowController::relaunchRequested);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void OnboardingWindowController::finishAndClose()
{
    m_coordinator.finishOnboarding();
    m_window->close();
    emit completed();
}

// Closing the window any way counts as having seen the walkthrough; the window then goes for good, and the
// next show() makes a new one.
void OnboardingWindowController::forgetClosedWindow()
{
    m_coordinator.markOnboardingDone();
    m_window = nullptr;
}

} // namespace tuckbay::ui
