#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace tuckbay::sim {

class SimulatedPlatform;

// What a person does to a Mac, by hand: launch, quit and bring to the front the simulated applications,
// grant and revoke the privacy permissions, unplug the power, take network interfaces up and down, turn a
// Focus mode on, press a hot key, Command-drag a status item to another place. Items can be
// Command-dragged in the menu bar window itself too.
class SimulatedMacWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SimulatedMacWindow(SimulatedPlatform& platform, QWidget* parent = nullptr);

protected:
    // Tuckbay's own prompts may have changed the permissions meanwhile.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeApplications();
    QWidget* makePermissions();
    QWidget* makeMenuBar();
    QWidget* makeSystem();
    // The controls of the battery, the interfaces, Focus and the frontmost application as the Mac has them.
    void showBattery();
    void showNetworkInterfaces();
    void showFocusMode();
    void listFrontmostChoices();
    QWidget* makeHotkey();
    // The status items the menu bar shows now, to drag and to drop before.
    void listMenuBarItems();
    void showRunning(qint32 pid);

    SimulatedPlatform& m_platform;
    std::map<qint32, QPushButton*> m_launchButtons;
    QCheckBox* m_accessibility = nullptr;
    QCheckBox* m_screenRecording = nullptr;
    QComboBox* m_dragItem = nullptr;
    QComboBox* m_dropBefore = nullptr;
    QSlider* m_batteryLevel = nullptr;
    QCheckBox* m_onBattery = nullptr;
    std::map<QString, QCheckBox*> m_interfaces;
    QComboBox* m_focusMode = nullptr;
    QComboBox* m_frontmost = nullptr;
};

} // namespace tuckbay::sim
