#pragma once

#include "core/async/RepeatingTimer.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tuckbay {
class AppCoordinator;
class Clock;
} // namespace tuckbay

namespace tuckbay::ui {

class StepDots;

// The first-run walkthrough in three steps (welcome, start at login, permissions) with its step counter,
// dots, Back and the primary button. It keeps only the walkthrough's own state, lost when it goes; the
// choices it makes go to the coordinator, and the permission prompts to the permission manager.
class OnboardingView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int stepCount = 3;

    // `initialStep` is held to the steps there are. The coordinator and the clock outlive the view.
    OnboardingView(AppCoordinator& coordinator, Clock& clock, int initialStep, QWidget* parent = nullptr);

    int step() const { return m_step; }
    bool opensAtLogin() const { return m_openAtLogin; }
    bool requestedScreenRecording() const { return m_requestedScreenRecording; }

signals:
    // The primary button on the last step.
    void finishRequested();
    // "Relaunch & Finish": onboarding is marked done and the relaunch flag is saved.
    void relaunchRequested();
    // The window was closed, whichever way; it goes away afterwards.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* makeHeader();
    QWidget* makeFooter();
    QWidget* makeWelcomeStep();
    QWidget* makeFeatureRow(const QString& symbol, const QColor& tint, const QString& title,
        const QString& subtitle, QWidget* parent);
    QWidget* makeLoginStep();
    QWidget* makePermissionsStep();
    QWidget* makePermissionTile(const QString& objectName, const QString& title, bool granted,
        const QString& missingBadge, const QString& description, QPushButton* button, QWidget* parent);
    QWidget* makeRelaunchRow(QWidget* parent);

    void showStep();
    void showPage();
    void setStep(int step);
    void handlePrimaryAction();
    void setOpenAtLogin(bool open);
    void enableLiveIcons();
    void relaunchAndFinish();

    AppCoordinator& m_coordinator;
    Clock& m_clock;

    int m_step;
    bool m_openAtLogin;
    bool m_requestedScreenRecording = false;
    std::unique_ptr<RepeatingTimer> m_pollTimer;

    QWidget* m_content = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_counter = nullptr;
    QVBoxLayout* m_pageArea = nullptr;
    QScrollArea* m_pageScroll = nullptr;
    QLabel* m_loginStatus = nullptr;
    QPushButton* m_backButton = nullptr;
    StepDots* m_dots = nullptr;
    QPushButton* m_primaryButton = nullptr;
};

} // namespace tuckbay::ui
