#pragma once

#include "sim/Appearance.h"

#include <QRectF>

class QPainter;

namespace tuckbay::sim {

// The simulated Mac's desktop picture: a gradient across the whole display, deeper in the dark
// appearance. The desktop window shows it and the screen capture takes it.
class Wallpaper final {
public:
    // `display` in the painter's coordinates; the picture fills it.
    static void paint(QPainter& painter, const QRectF& display, Appearance appearance);
};

} // namespace tuckbay::sim
