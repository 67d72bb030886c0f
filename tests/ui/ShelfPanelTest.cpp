#include "ui/shelf/ShelfPanel.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tuckbay::ui;

namespace {

std::unique_ptr<ShelfPanel> panelOfSize(bool windowSystemComposites, const QSize& size)
{
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    auto panel = std::make_unique<ShelfPanel>(content, windowSystemComposites);
    panel->setContentSize(size);
    panel->moveContentTo({ 200, 30 });
    return panel;
}

} // namespace

// The shadow lies in a transparent margin at the sides and below, which only a compositing window system
// shows as such: the content keeps its place either way.
TEST(ShelfPanel, TheShadowsMarginIsThereOnlyWhereTheWindowSystemComposites)
{
    const QSize content(300, 400);
    for (const bool composites : { true, false }) {
        SCOPED_TRACE(composites);
        const auto panel = panelOfSize(composites, content);
        EXPECT_EQ(panel->contentGeometry(), QRect(QPoint(200, 30), content));
        EXPECT_EQ(panel->content()->geometry().size(), content);
        EXPECT_EQ(panel->hasShadow(), composites);
        EXPECT_EQ(panel->testAttribute(Qt::WA_TranslucentBackground), composites);
        EXPECT_EQ(panel->size(), composites ? QSize(336, 418) : content);
    }
}

// Every pixel of an opaque window shows: none may be left transparent, which would be black on screen,
// and the corners outside the content's rounded shape are cut away.
TEST(ShelfPanel, WithoutCompositingTheWindowIsTheOpaqueContentCutToItsRoundedShape)
{
    const auto panel = panelOfSize(false, { 300, 400 });
    const QImage picture = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int transparent = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            transparent += qAlpha(picture.pixel(x, y)) < 255;
    }
    EXPECT_EQ(transparent, 0);

    const QRegion shape = panel->mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(299, 399)));
    EXPECT_TRUE(shape.contains(QPoint(16, 0)));
    EXPECT_TRUE(shape.contains(QPoint(150, 200)));
    EXPECT_TRUE(panelOfSize(true, { 300, 400 })->mask().isEmpty());
}
