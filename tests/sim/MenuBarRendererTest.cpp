/*
 * Paints the same menu bar picture twice, the second time with only the first item's font changed,
 * and compares the two images region by region. A difference inside the first item proves that its
 * font was used; equality to the right of it proves that painting went back to the bar's font for
 * the items that follow.
 */
#include "sim/MenuBarRenderer.h"

#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tuckbay::sim;

namespace {

QImage rendered(const MenuBarPicture& picture)
{
    QImage image(int(picture.geometry.displayWidth), int(picture.geometry.menuBarHeight),
        QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    MenuBarRenderer::paint(painter, picture, Appearance::light);
    return image;
}

TEST(MenuBarRendererTest, ATitleInAFontOfItsOwnLeavesTheItemsAfterItInTheBarsFont)
{
    MenuBarPicture picture;
    picture.geometry = { 400, 24, 40, 8, 8 };
    // Tuckbay's trigger showing its badge, then a clock drawn as a glyph and an item with a title.
    const auto item = [](const char* id, QRectF frame) {
        MenuBarPicture::Item item;
        item.id = QString::fromLatin1(id);
        item.frame = frame;
        return item;
    };
    MenuBarPicture::Item badge = item("tuckbay::trigger", QRectF(60, 0, 40, 24));
    badge.title = QStringLiteral("3");
    MenuBarPicture::Item clock = item("clock", QRectF(108, 0, 84, 24));
    clock.glyph = QStringLiteral("Mon 9:41");
    clock.color = Qt::black;
    MenuBarPicture::Item titled = item("titled", QRectF(200, 0, 80, 24));
    titled.title = QStringLiteral("Wed 18°");
    picture.items = { badge, clock, titled };
    const QImage plain = rendered(picture);

    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    monospace.setItalic(true);
    monospace.setPixelSize(9);
    picture.items.front().font = monospace;
    const QImage withBadgeFont = rendered(picture);
    EXPECT_NE(withBadgeFont.copy(60, 0, 40, 24), plain.copy(60, 0, 40, 24)) << "the badge's font shows";
    // The compared strip starts at 104, between the badge's end at 60 + 40 = 100 and the clock's
    // start at 108, and runs to 104 + 296 = 400, the full width.
    EXPECT_EQ(withBadgeFont.copy(104, 0, 296, 24), plain.copy(104, 0, 296, 24));
}

} // namespace
