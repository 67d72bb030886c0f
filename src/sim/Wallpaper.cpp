/*
 * Fills a display's rectangle with a diagonal gradient of three colours, one set for the dark
 * appearance and one for the light.
 */
#include "sim/Wallpaper.h"

#include <QLinearGradient>
#include <QPainter>

namespace tuckbay::sim {

void Wallpaper::paint(QPainter& painter, const QRectF& display, Appearance appearance)
{
    const bool dark = appearance == Appearance::dark;
    // Runs between the display's own corners, so it fits whatever the rectangle's place and size.
    QLinearGradient gradient(display.topLeft(), display.bottomRight());
    gradient.setColorAt(0, dark ? QColor(0x2B, 0x3A, 0x5C) : QColor(0x9C, 0xC8, 0xEE));
    gradient.setColorAt(0.55, dark ? QColor(0x1B, 0x24, 0x3D) : QColor(0x5E, 0x8F, 0xC9));
    gradient.setColorAt(1, dark ? QColor(0x2A, 0x1E, 0x3F) : QColor(0x7A, 0x6F, 0xB8));
    painter.fillRect(display, gradient);
}

} // namespace tuckbay::sim
