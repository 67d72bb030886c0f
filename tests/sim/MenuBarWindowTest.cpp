#include "sim/MenuBarWindow.h"

#include "support/SimFixture.h"

#include <QMenu>
#include <QTest>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

TEST(MenuBarWindowTest, ShowsTheCapturedPictureAndPassesClicksToTheDesktop)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    EXPECT_EQ(window.size(), QSize(1000, 24));

    // The window draws what the capture takes, at its own scale of one pixel per point.
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage captured
        = *fixture.platform.screenCapture().render({ 1, QRectF(0, 0, 1000, 24), 1000, 24, false, false });
    EXPECT_EQ(drawn, captured);

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(820, 12));
    const QJsonArray opened = fixture.eventsOfType("menuOpened");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]["id"], "com.example.alpha::item-1");
    EXPECT_EQ(window.findChildren<QMenu*>().size(), 1); // the item's menu pops up under it
}

TEST(MenuBarWindowTest, AControlDragIsACommandDrag)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(853, 12));
    QTest::mouseMove(&window, QPoint(880, 12)); // with the button held
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(912, 12));
    EXPECT_EQ(fixture.item("com.example.beta::b")["x"], 866);
}

} // namespace
