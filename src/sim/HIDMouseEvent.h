#pragma once

#include "core/platform/HIDEvents.h"

class QMouseEvent;

namespace tuckbay::sim {

// The HID event that a person's mouse event in one of the simulated desktop's windows stands for, at
// `location` in global points. Control or Meta stands for Command; a move is a drag with the left button.
MouseEvent hidMouseEvent(const QMouseEvent& event, QPointF location);

} // namespace tuckbay::sim
