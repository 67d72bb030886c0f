/*
 * Paints a filled circle on a transparent pixmap, with a ring around it for the chosen accent.
 */
#include "ui/common/AccentSwatch.h"

#include <QPainter>

namespace tuckbay::ui {

QPixmap accentSwatch(ShelfAccentColor accent, bool chosen, const QColor& ring, qreal devicePixelRatio)
{
    const double side = 22;
    QPixmap result(QSizeF(side * devicePixelRatio, side * devicePixelRatio).toSize());
    // From here the painter works in points: at ratio 2 the pixmap is 44 pixels wide, yet its
    // centre stays at 11.
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2, side / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(displayColor(accent));
    painter.drawEllipse(centre, 7, 7);
    if (chosen) {
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-point pen straddles radius 9 and covers 8 to 10, which leaves a 1-point gap around
        // the circle.
        painter.drawEllipse(centre, 9, 9);
    }
    return result;
}

} // namespace tuckbay::ui
