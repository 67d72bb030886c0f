#include "sim/MenuBarRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tuckbay::sim {

namespace {

    struct BarColors {
        QColor bar;
        QColor text;
        QColor highlight;
    };

    BarColors colorsFor(Appearance appearance)
    {
        if (appearance == Appearance::dark)
            return { QColor(0x26, 0x26, 0x2B), QColor(0xF2, 0xF2, 0xF5), QColor(255, 255, 255, 48) };
        return { QColor(0xEC, 0xEC, 0xEE), QColor(0x1F, 0x29, 0x37), QColor(0, 0, 0, 40) };
    }

    // A real menu bar's icons are about 16 points high, whatever the bar's height.
    constexpr double iconPoints = 16;
    constexpr double glyphMargin = 3;
    // Glyphs are measured at this size and scaled to fit, so that no rounding of font sizes shows.
    constexpr int measuringPixels = 100;
    // Coloured glyphs keep their hue on a dark bar, but are lightened to this lightness at least.
    constexpr double darkGlyphLightness = 0.65;

    // The frontmost application's menus, invented like everything else on this desktop.
    const QStringList appMenus = { QStringLiteral("Desktop"), QStringLiteral("File"), QStringLiteral("Edit"),
        QStringLiteral("View"), QStringLiteral("Window"), QStringLiteral("Help") };

    // The size of the bar's text, the app menus' and that of items drawn as text.
    int textPixels(double barHeight)
    {
        return qRound(barHeight * 0.38);
    }

    void paintAppMenus(QPainter& painter, const MenuBarGeometry& geometry, QFont font, const QColor& text)
    {
        font.setPixelSize(textPixels(geometry.menuBarHeight));
        painter.setPen(text);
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

    void paintBar(
        QPainter& painter, const MenuBarPicture& picture, const QFont& base, const BarColors& colors)
    {
        painter.fillRect(
            QRectF(0, 0, picture.geometry.displayWidth, picture.geometry.menuBarHeight), colors.bar);
        paintAppMenus(painter, picture.geometry, base, colors.text);
        paintNotch(painter, picture.geometry);
    }

    // Tuckbay's images are templates: only their shapes count, drawn in the bar's text colour.
    QImage templateTinted(QImage image, const QColor& text)
    {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), text);
        return image;
    }

    QColor glyphColor(const QColor& color, Appearance appearance)
    {
        if (appearance == Appearance::light)
            return color;
        const QColor hsl = color.toHsl();
        return QColor::fromHslF(std::max(0.0F, hsl.hslHueF()), hsl.hslSaturationF(),
            std::max<float>(hsl.lightnessF(), darkGlyphLightness), hsl.alphaF());
    }

    // A glyph with letters or digits (a clock, a temperature) is text in the bar's text size; any other is
    // a symbol, as high as a real menu bar's icons. Either shrinks to fit a narrow item.
    double glyphScale(const QString& glyph, const QRectF& bounds, double itemWidth, double barHeight)
    {
        const double fitsWidth = (itemWidth - 2 * glyphMargin) / bounds.width();
        if (std::ranges::any_of(glyph, [](QChar c) { return c.isLetterOrNumber(); }))
            return std::min(fitsWidth, double(textPixels(barHeight)) / measuringPixels);
        return std::min(fitsWidth, std::min(iconPoints, barHeight - 2 * glyphMargin) / bounds.height());
    }

    void paintGlyph(QPainter& painter, const MenuBarPicture::Item& item, QFont font, double barHeight,
        const QColor& color)
    {
        font.setPixelSize(measuringPixels);
        const QRectF bounds = QFontMetricsF(font).tightBoundingRect(item.glyph);
        if (bounds.isEmpty())
            return;
        const double scale = glyphScale(item.glyph, bounds, item.frame.width(), barHeight);
        if (!(scale > 0))
            return;
        painter.save();
        painter.translate(item.frame.center());
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(-bounds.center(), item.glyph);
        painter.restore();
    }

    // Every item starts from the same base font: a title with a font of its own (Tuckbay's badge) must
    // not pass it on to the items after it.
    void paintItem(QPainter& painter, const MenuBarPicture::Item& item, double height, QFont font,
        const BarColors& colors, Appearance appearance)
    {
        if (item.highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.highlight);
            painter.drawRoundedRect(item.frame.adjusted(0, 4, 0, -4), 4, 4);
        }
        font.setBold(false);
        if (item.image.isNull() && item.title.isEmpty()) {
            paintGlyph(painter, item, font, height, glyphColor(item.color, appearance));
            return;
        }
        QRectF content = item.frame.adjusted(4, 0, -4, 0);
        if (!item.image.isNull()) {
            const QRectF imageRect(content.left(), item.frame.center().y() - 9, 18, 18);
            painter.drawImage(imageRect, templateTinted(item.image, colors.text));
            content.setLeft(imageRect.right());
        }
        if (!item.title.isEmpty()) {
            font.setPixelSize(qRound(height * 0.36));
            painter.setFont(item.font.value_or(font));
            painter.setPen(colors.text);
            painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, item.title);
        }
    }

    // Each item's window either over the bar or alone, as the capture sees it.
    void paintBarAndItems(
        QPainter& painter, const MenuBarPicture& picture, Appearance appearance, bool captured)
    {
        const BarColors colors = colorsFor(appearance);
        painter.save();
        const QFont base = painter.font();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintBar(painter, picture, base, colors);
        for (const MenuBarPicture::Item& item : picture.items) {
            if (captured) {
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.fillRect(item.frame, Qt::transparent);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            paintItem(painter, item, picture.geometry.menuBarHeight, base, colors, appearance);
        }
        painter.restore();
    }

} // namespace

void MenuBarRenderer::paint(QPainter& painter, const MenuBarPicture& picture, Appearance appearance)
{
    paintBarAndItems(painter, picture, appearance, false);
}

void MenuBarRenderer::paintCaptured(QPainter& painter, const MenuBarPicture& picture, Appearance appearance)
{
    paintBarAndItems(painter, picture, appearance, true);
}

void MenuBarRenderer::paintEmptyBar(QPainter& painter, double width, double height, Appearance appearance)
{
    painter.fillRect(QRectF(0, 0, width, height), colorsFor(appearance).bar);
}

} // namespace tuckbay::sim
