#include "ui/common/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>

namespace tuckbay::ui {

namespace {

    QPixmap drawn(int side)
    {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The trays are drawn on an 18-unit canvas, as in the menu bar, here with a margin around them.
        const double unit = side / 24.0;
        QLinearGradient fill(0, 0, 0, side);
        fill.setColorAt(0, QColor(0x3B, 0x82, 0xF6));
        fill.setColorAt(1, QColor(0x1D, 0x4E, 0xD8));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, side, side), 5.5 * unit, 5.5 * unit);
        painter.translate(3 * unit, 3 * unit);
        painter.scale(unit, unit);
        painter.setPen(QPen(Qt::white, 1.4));
        painter.setBrush(Qt::NoBrush);
        // y down here: the menu bar's trays from the top.
        for (const QRectF& tray :
            { QRectF(2, 2.7, 14, 3.1), QRectF(2, 7.5, 14, 3.1), QRectF(2, 12.4, 9.5, 3) })
            painter.drawRoundedRect(tray, 1, 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(13.4, 12.6, 2.5, 2.5));
        return picture;
    }

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (const int side : { 16, 32, 64, 128, 256 })
        icon.addPixmap(drawn(side));
    return icon;
}

} // namespace tuckbay::ui
