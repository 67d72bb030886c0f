/*
 * Carries mouse input to the simulated desktop and tells the registered monitors what came of it.
 * The desktop handles an input first, and its answer decides whether monitors hear of it. Menu
 * changes take the other direction: the desktop's signals lead to followMenus(), which tells the
 * menu monitors. Tokens for all kinds of monitor come from one counter.
 */
#include "sim/SimHIDEvents.h"

#include "sim/SimulatedDesktop.h"

namespace tuckbay::sim {

namespace {

    // A handler may remove monitors, so they run over a copy.
    template <typename Monitors, typename Event> void notify(const Monitors& monitors, const Event& event)
    {
        // A monitor removed by an earlier handler is still called this round, and one added during
        // it waits for the next event.
        const Monitors copy = monitors;
        for (const auto& [token, handler] : copy)
            handler(event);
    }

} // namespace

SimHIDEvents::SimHIDEvents(SimulatedDesktop& desktop)
    : m_desktop(desktop)
    , m_menuOpened(
          QObject::connect(&desktop, &SimulatedDesktop::menuOpened, &desktop, [this] { followMenus(); }))
    , m_menuClosed(
          QObject::connect(&desktop, &SimulatedDesktop::menuClosed, &desktop, [this] { followMenus(); }))
{
}

SimHIDEvents::~SimHIDEvents()
{
    // The connections have the desktop as context and capture this, so they would outlive this
    // object and call into it on the next menu signal.
    QObject::disconnect(m_menuOpened);
    QObject::disconnect(m_menuClosed);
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
    // Only presses are told; drags and releases end at the desktop.
    if (toOtherApplication && isDown)
        notify(m_mouseDownMonitors, event);
}

void SimHIDEvents::postCommandDrag(QPointF from, QPointF to)
{
    // Halfway across but still at the starting height: from (100, 12) to (300, 20) it is (200,
    // 12).
    const QPointF halfway((from.x() + to.x()) / 2, from.y());
    post({ MouseEventType::leftMouseDown, from, MouseButton::left, commandEventFlag });
    post({ MouseEventType::leftMouseDragged, halfway, MouseButton::left, commandEventFlag });
    post({ MouseEventType::leftMouseDragged, to, MouseButton::left, commandEventFlag });
    post({ MouseEventType::leftMouseUp, to, MouseButton::left, commandEventFlag });
}

void SimHIDEvents::movePointer(QPointF location)
{
    if (m_desktop.movePointer(location))
        notify(m_mouseMovedMonitors, location);
}

void SimHIDEvents::scroll(QPointF location, double deltaY)
{
    // A scroll moves the pointer first; deltaY goes to the monitors alone, not to the desktop.
    if (m_desktop.movePointer(location))
        notify(m_scrollMonitors, ScrollEvent { location, deltaY });
}

void SimHIDEvents::warpCursor(QPointF location)
{
    m_desktop.warpCursor(location);
}

MouseMonitorToken SimHIDEvents::addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)> handler)
{
    const MouseMonitorToken token = nextToken();
    m_mouseDownMonitors[token] = std::move(handler);
    return token;
}

MouseMonitorToken SimHIDEvents::addGlobalMouseMovedMonitor(std::function<void(QPointF location)> handler)
{
    const MouseMonitorToken token = nextToken();
    m_mouseMovedMonitors[token] = std::move(handler);
    return token;
}

MouseMonitorToken SimHIDEvents::addGlobalScrollMonitor(std::function<void(const ScrollEvent&)> handler)
{
    const MouseMonitorToken token = nextToken();
    m_scrollMonitors[token] = std::move(handler);
    return token;
}

bool SimHIDEvents::isMenuBarMenuOpen()
{
    return m_desktop.isMenuOpen();
}

MouseMonitorToken SimHIDEvents::addMenuBarMenuMonitor(std::function<void(bool open)> handler)
{
    const MouseMonitorToken token = nextToken();
    m_menuMonitors[token] = std::move(handler);
    return token;
}

void SimHIDEvents::removeMonitor(MouseMonitorToken token)
{
    // A token is in at most one map, since no two share a number, and erasing an absent key does
    // nothing.
    m_mouseDownMonitors.erase(token);
    m_mouseMovedMonitors.erase(token);
    m_scrollMonitors.erase(token);
    m_menuMonitors.erase(token);
}

void SimHIDEvents::followMenus()
{
    const bool open = m_desktop.isMenuOpen();
    // The new state is stored before anyone is told, so a handler that opens or closes a menu is
    // compared with it. A signal that leaves the state as it was tells nobody.
    if (open != std::exchange(m_menuOpen, open))
        notify(m_menuMonitors, open);
}

} // namespace tuckbay::sim
