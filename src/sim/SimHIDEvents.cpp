#include "sim/SimHIDEvents.h"

#include "sim/SimulatedDesktop.h"

namespace tuckbay::sim {

SimHIDEvents::SimHIDEvents(SimulatedDesktop& desktop)
    : m_desktop(desktop)
{
}

std::optional<QPointF> SimHIDEvents::cursorLocation()
{
    return m_desktop.cursor();
}

std::optional<MouseEvent> SimHIDEvents::createMouseEvent(
    MouseEventType type, QPointF location, MouseButton button)
{
    return MouseEvent { type, location, button, 0 };
}

void SimHIDEvents::post(const MouseEvent& event)
{
    const bool toOtherApplication = m_desktop.handleMouseEvent(event);
    const bool isDown
        = event.type == MouseEventType::leftMouseDown || event.type == MouseEventType::rightMouseDown;
    if (!toOtherApplication || !isDown)
        return;
    // A handler may remove monitors, so it runs over a copy.
    const auto monitors = m_monitors;
    for (const auto& [token, handler] : monitors)
        handler(event);
}

void SimHIDEvents::postCommandDrag(QPointF from, QPointF to)
{
    const QPointF halfway((from.x() + to.x()) / 2, from.y());
    post({ MouseEventType::leftMouseDown, from, MouseButton::left, commandEventFlag });
    post({ MouseEventType::leftMouseDragged, halfway, MouseButton::left, commandEventFlag });
    post({ MouseEventType::leftMouseDragged, to, MouseButton::left, commandEventFlag });
    post({ MouseEventType::leftMouseUp, to, MouseButton::left, commandEventFlag });
}

void SimHIDEvents::warpCursor(QPointF location)
{
    m_desktop.warpCursor(location);
}

MouseMonitorToken SimHIDEvents::addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)> handler)
{
    const MouseMonitorToken token { m_nextToken++ };
    m_monitors[token] = std::move(handler);
    return token;
}

void SimHIDEvents::removeMonitor(MouseMonitorToken token)
{
    m_monitors.erase(token);
}

} // namespace tuckbay::sim
