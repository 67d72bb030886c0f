#pragma once

#include <QPointer>
#include <QWidget>

namespace tuckbay::sim {

class ApplicationMenu;
class SimulatedDesktop;
class SimHIDEvents;

// The simulated menu bar, drawn live from the same picture the screen capture takes, for a person to
// watch, in the application palette's appearance. Mouse input goes to the desktop as HID events (Control
// or Meta stands for Command), the pointer's moves, its leaving and the wheel too, and every menu an item
// opens, by a click or through accessibility, opens under it; one at a time, as on a Mac.
class MenuBarWindow final : public QWidget {
    Q_OBJECT

public:
    MenuBarWindow(SimulatedDesktop& desktop, SimHIDEvents& hidEvents, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void post(const QMouseEvent& event);
    void showMenu(const QString& id, const QString& via);
    double scale() const;

    SimulatedDesktop& m_desktop;
    SimHIDEvents& m_hidEvents;
    QPointer<ApplicationMenu> m_menu;
};

} // namespace tuckbay::sim
