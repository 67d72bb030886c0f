#pragma once

#include "sim/MenuBarPicture.h"

class QPainter;

namespace tuckbay::sim {

// Draws the main display's menu bar strip in points, from (0, 0) to the display's width and the menu bar
// height; the caller scales the painter. The screen capture and the menu bar window share it, so that
// what a person watches is what Tuckbay captures.
class MenuBarRenderer final {
public:
    static void paint(QPainter& painter, const MenuBarPicture& picture);
    // An empty bar, for displays without status items.
    static void paintEmptyBar(QPainter& painter, double width, double height);
};

} // namespace tuckbay::sim
