#pragma once

#include "ui/settings/SettingsNavigationState.h"

#include <QObject>
#include <QWidget>
#include <memory>
#include <optional>

namespace tuckbay {
class AppCoordinator;
} // namespace tuckbay

namespace tuckbay::ui {

// Owns the settings window, made on first request and kept afterwards: closing only hides it, and the
// page it showed comes back with it.
class SettingsWindowController final : public QObject {
    Q_OBJECT

public:
    explicit SettingsWindowController(AppCoordinator& coordinator, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // None until the first show().
    QWidget* window() const { return m_window.get(); }
    SettingsNavigationState& nav() { return m_nav; }

    // Brings the window to the front, out of the Dock if it was minimised, on that page, or with none on
    // the page it showed last.
    void show(std::optional<SettingsTab> tab = std::nullopt);

private:
    AppCoordinator& m_coordinator;
    SettingsNavigationState m_nav;
    std::unique_ptr<QWidget> m_window;
};

} // namespace tuckbay::ui
