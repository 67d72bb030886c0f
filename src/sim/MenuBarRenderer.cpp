#include "sim/MenuBarRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace tuckbay::sim {

namespace {

    const QColor barColor(0xEC, 0xEC, 0xEE);
    const QColor textColor(0x1F, 0x29, 0x37);
    const QColor highlightColor(0, 0, 0, 40);
    // The frontmost application's menus, invented like everything else on this desktop.
    const QStringList appMenus = { QStringLiteral("Desktop"), QStringLiteral("File"), QStringLiteral("Edit"),
        QStringLiteral("View"), QStringLiteral("Window"), QStringLiteral("Help") };

    void paintAppMenus(QPainter& painter, const MenuBarGeometry& geometry)
    {
        QFont font = painter.font();
        font.setPixelSize(qRound(geometry.menuBarHeight * 0.38));
        painter.setPen(textColor);
        double x = 14;
        for (const QString& menu : appMenus) {
            font.setBold(menu == appMenus.front());
            painter.setFont(font);
            const double width = QFontMetricsF(font).horizontalAdvance(menu);
            if (x + width > geometry.appMenuWidth)
                break;
            painter.drawText(
                QRectF(x, 0, width, geometry.menuBarHeight), Qt::AlignVCenter | Qt::AlignLeft, menu);
            x += width + 18;
        }
    }

    // The camera housing: black, rounded at its lower corners as it meets the bar.
    void paintNotch(QPainter& painter, const MenuBarGeometry& geometry)
    {
        if (!(geometry.notchWidth > 0))
            return;
        const double radius = std::min(geometry.menuBarHeight, geometry.notchWidth) / 4;
        QPainterPath notch;
        notch.addRoundedRect(
            QRectF(geometry.notchX, -radius, geometry.notchWidth, geometry.menuBarHeight + radius), radius,
            radius);
        painter.fillPath(notch, Qt::black);
    }

    // Tuckbay's images are templates: only their shapes count, drawn in the bar's text colour.
    QImage templateTinted(QImage image)
    {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), textColor);
        return image;
    }

    void paintItem(QPainter& painter, const MenuBarPicture::Item& item, double height)
    {
        if (item.highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(highlightColor);
            painter.drawRoundedRect(item.frame.adjusted(0, 4, 0, -4), 4, 4);
        }
        QFont font = painter.font();
        font.setBold(false);
        font.setPixelSize(qRound(height * 0.5));
        painter.setFont(font);
        if (item.image.isNull() && item.title.isEmpty()) {
            painter.setPen(item.color);
            painter.drawText(item.frame, Qt::AlignCenter, item.glyph);
            return;
        }
        QRectF content = item.frame.adjusted(4, 0, -4, 0);
        if (!item.image.isNull()) {
            const QRectF imageRect(content.left(), item.frame.center().y() - 9, 18, 18);
            painter.drawImage(imageRect, templateTinted(item.image));
            content.setLeft(imageRect.right());
        }
        if (!item.title.isEmpty()) {
            font.setPixelSize(qRound(height * 0.36));
            painter.setFont(item.font.value_or(font));
            painter.setPen(textColor);
            painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, item.title);
        }
    }

} // namespace

void MenuBarRenderer::paint(QPainter& painter, const MenuBarPicture& picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintEmptyBar(painter, picture.geometry.displayWidth, picture.geometry.menuBarHeight);
    paintAppMenus(painter, picture.geometry);
    paintNotch(painter, picture.geometry);
    for (const MenuBarPicture::Item& item : picture.items)
        paintItem(painter, item, picture.geometry.menuBarHeight);
    painter.restore();
}

void MenuBarRenderer::paintEmptyBar(QPainter& painter, double width, double height)
{
    painter.fillRect(QRectF(0, 0, width, height), barColor);
}

} // namespace tuckbay::sim
