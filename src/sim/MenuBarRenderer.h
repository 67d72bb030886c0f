#pragma once

#include "sim/Appearance.h"
#include "sim/MenuBarPicture.h"

class QPainter;

namespace tuckbay::sim {

// Draws the main display's menu bar strip in points, from (0, 0) to the display's width and the menu bar
// height; the caller scales the painter. The screen capture and the menu bar window share it, so that
// what a person watches is what Tuckbay captures.
class MenuBarRenderer final {
public:
    // The bar as a person sees it: the items over the bar.
    static void paint(QPainter& painter, const MenuBarPicture& picture, Appearance appearance);
    // The bar as the window server captures it. Each status item is a window of its own, transparent but
    // for what the item draws, so the bar does not show through its frame.
    static void paintCaptured(QPainter& painter, const MenuBarPicture& picture, Appearance appearance);
    // An empty bar, for displays without status items.
    static void paintEmptyBar(QPainter& painter, double width, double height, Appearance appearance);
};

} // namespace tuckbay::sim
