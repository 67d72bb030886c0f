#pragma once

#include <QWidget>

namespace tuckbay::sim {

class SimulatedDesktop;
class SimHIDEvents;

// The simulated Mac's desktop: the wallpaper, filling the main display below the menu bar, beneath every
// other window. It is the system's, not Tuckbay's: a click on it goes to the desktop as HID events, where
// it is a click in another application, which the global mouse-down monitors hear, and it never takes the
// keyboard.
class DesktopWindow final : public QWidget {
    Q_OBJECT

public:
    DesktopWindow(SimulatedDesktop& desktop, SimHIDEvents& hidEvents, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void post(const QMouseEvent& event);

    SimHIDEvents& m_hidEvents;
};

} // namespace tuckbay::sim
