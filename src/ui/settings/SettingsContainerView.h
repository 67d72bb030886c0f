#pragma once

#include <QWidget>

namespace tuckbay {
class AppCoordinator;
} // namespace tuckbay

namespace tuckbay::ui {

class SettingsNavigationState;
class SettingsView;

// The settings window's content: the settings form, its page kept in step with the navigation state both
// ways, so that the page survives the window.
class SettingsContainerView final : public QWidget {
    Q_OBJECT

public:
    SettingsContainerView(
        AppCoordinator& coordinator, SettingsNavigationState& nav, QWidget* parent = nullptr);

    SettingsView* settingsView() const { return m_settingsView; }

private:
    SettingsView* m_settingsView;
};

} // namespace tuckbay::ui
