#pragma once

#include <QObject>
#include <QPointer>

namespace tuckbay {
class AppCoordinator;
class Clock;
} // namespace tuckbay

namespace tuckbay::ui {

class OnboardingView;

// The first-run walkthrough's window: made on show(), and gone again when the walkthrough finishes or the
// user closes it. Either way onboarding counts as done from then on; only finishing says completed().
class OnboardingWindowController final : public QObject {
    Q_OBJECT

public:
    // The coordinator and the clock outlive the controller.
    OnboardingWindowController(AppCoordinator& coordinator, Clock& clock, QObject* parent = nullptr);
    ~OnboardingWindowController() override;

    // Opens the walkthrough at `initialStep`, or brings the open one to the front as it is.
    void show(int initialStep);

    // The window while it is open; it is the walkthrough's view itself.
    OnboardingView* window() const { return m_window; }

signals:
    // The walkthrough was finished with its last button, not merely closed.
    void completed();
    // "Relaunch & Finish": the application should start itself again and quit.
    void relaunchRequested();

private:
    void finishAndClose();
    void forgetClosedWindow();

    AppCoordinator& m_coordinator;
    Clock& m_clock;
    QPointer<OnboardingView> m_window;
};

} // namespace tuckbay::ui
