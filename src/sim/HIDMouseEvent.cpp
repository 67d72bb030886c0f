/*
 * Translates a Qt mouse event into the HID event it stands for.
 */
#include "sim/HIDMouseEvent.h"

#include <QMouseEvent>

namespace tuckbay::sim {

MouseEvent hidMouseEvent(const QMouseEvent& event, QPointF location)
{
    const bool command = event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // During a move button() names no button, so a drag is reported as left even with the right
    // one held.
    const bool right = event.button() == Qt::RightButton;
    // Stays for moves only; a double click falls under the presses below.
    MouseEventType type = MouseEventType::leftMouseDragged;
    if (event.type() == QEvent::MouseButtonRelease)
        type = right ? MouseEventType::rightMouseUp : MouseEventType::leftMouseUp;
    else if (event.type() != QEvent::MouseMove)
        type = right ? MouseEventType::rightMouseDown : MouseEventType::leftMouseDown;
    return { type, location, right ? MouseButton::right : MouseButton::left, command ? commandEventFlag : 0 };
}

} // namespace tuckbay::sim
