#pragma once

#include <QPointF>
#include <functional>
#include <optional>

namespace tuckbay {

enum class MouseEventType { leftMouseDown, leftMouseUp, leftMouseDragged, rightMouseDown, rightMouseUp };

enum class MouseButton { left = 0, right = 1 };

// Modifier flags of the event flag mask.
inline constexpr quint64 controlEventFlag = 0x40000;
inline constexpr quint64 commandEventFlag = 0x100000;

// A mouse event as the system's HID layer takes it; location in global top-left coordinates.
struct MouseEvent {
    MouseEventType type = MouseEventType::leftMouseDown;
    QPointF location;
    MouseButton button = MouseButton::left;
    quint64 flags = 0;

    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// A turn of the scroll wheel or a scroll on a trackpad; location in global top-left coordinates.
struct ScrollEvent {
    QPointF location;
    double deltaY = 0; // in lines; above 0 scrolls up

    friend bool operator==(const ScrollEvent&, const ScrollEvent&) = default;
};

enum class MouseMonitorToken : quint64 {};

// Synthesised input at the HID level and the mouse cursor. Main thread only.
class HIDEvents {
public:
    virtual ~HIDEvents() = default;

    // Nothing when the system cannot make an event to read it from.
    virtual std::optional<QPointF> cursorLocation() = 0;
    // An event with the HID system state as its source; nothing when no source or event can be made.
    virtual std::optional<MouseEvent> createMouseEvent(
        MouseEventType type, QPointF location, MouseButton button)
        = 0;
    virtual void post(const MouseEvent& event) = 0;
    // Moves the cursor without generating events.
    virtual void warpCursor(QPointF location) = 0;

    // Called on the main thread for every mouse-down that goes to another application.
    virtual MouseMonitorToken addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)> handler) = 0;
    // The same for every move of the pointer with no button held, and for every scroll. Events over the
    // menu bar reach them too, except over Tuckbay's own status items.
    virtual MouseMonitorToken addGlobalMouseMovedMonitor(std::function<void(QPointF location)> handler) = 0;
    virtual MouseMonitorToken addGlobalScrollMonitor(std::function<void(const ScrollEvent&)> handler) = 0;

    // Whether a menu opened from the menu bar (a status item's or an application's) is open now, as the
    // system announces the tracking of its menus.
    virtual bool isMenuBarMenuOpen() = 0;
    // Called on the main thread when the first such menu opens (true) and when the last one closes (false).
    virtual MouseMonitorToken addMenuBarMenuMonitor(std::function<void(bool open)> handler) = 0;

    // Ends any of the monitors above.
    virtual void removeMonitor(MouseMonitorToken token) = 0;
};

} // namespace tuckbay
