#pragma once

#include "core/platform/HIDEvents.h"

#include <QMetaObject>
#include <map>

namespace tuckbay::sim {

class SimulatedDesktop;

// Posted mouse events go to the simulated desktop; the scenario's own clicks, pointer moves and scrolls
// come in the same way, and so do a person's in the simulated menu bar window.
class SimHIDEvents final : public HIDEvents {
public:
    explicit SimHIDEvents(SimulatedDesktop& desktop);
    ~SimHIDEvents() override;

    SimHIDEvents(const SimHIDEvents&) = delete;
    SimHIDEvents& operator=(const SimHIDEvents&) = delete;

    std::optional<QPointF> cursorLocation() override;
    std::optional<MouseEvent> createMouseEvent(
        MouseEventType type, QPointF location, MouseButton button) override;
    void post(const MouseEvent& event) override;
    void warpCursor(QPointF location) override;
    MouseMonitorToken addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)> handler) override;
    MouseMonitorToken addGlobalMouseMovedMonitor(std::function<void(QPointF location)> handler) override;
    MouseMonitorToken addGlobalScrollMonitor(std::function<void(const ScrollEvent&)> handler) override;
    bool isMenuBarMenuOpen() override;
    MouseMonitorToken addMenuBarMenuMonitor(std::function<void(bool open)> handler) override;
    void removeMonitor(MouseMonitorToken token) override;

    // A person's Command-drag, as their hand makes it: the press, the pointer halfway and at the end with
    // the button held, the release.
    void postCommandDrag(QPointF from, QPointF to);
    // A person moving the pointer with no button held, and scrolling where the pointer is.
    void movePointer(QPointF location);
    void scroll(QPointF location, double deltaY);

private:
    template <typename Event> using Monitors = std::map<MouseMonitorToken, std::function<void(Event)>>;

    MouseMonitorToken nextToken() { return MouseMonitorToken { m_nextToken++ }; }
    // Tells the menu monitors when the desktop's menus went from none open to one, or back.
    void followMenus();

    SimulatedDesktop& m_desktop;
    Monitors<const MouseEvent&> m_mouseDownMonitors;
    Monitors<QPointF> m_mouseMovedMonitors;
    Monitors<const ScrollEvent&> m_scrollMonitors;
    Monitors<bool> m_menuMonitors;
    quint64 m_nextToken = 1;
    bool m_menuOpen = false; // as last told
    QMetaObject::Connection m_menuOpened;
    QMetaObject::Connection m_menuClosed;
};

} // namespace tuckbay::sim
