/*
 * Checks the widget that plays the desktop below the menu bar: its place, its flags and its
 * picture, and that a click on it reaches the simulated mouse events in screen coordinates. The
 * window works on the fixture's desktop and event source, so the fixture is created first and
 * outlives it.
 */
#include "sim/DesktopWindow.h"

#include "support/SimFixture.h"

#include <QTest>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

TEST(DesktopWindowTest, FillsTheDisplayBelowTheMenuBarWithTheWallpaperBeneathEveryWindow)
{
    SimFixture fixture;
    DesktopWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    // The menu bar takes the top 24 points, and 24 + 676 gives the display's height of 700.
    EXPECT_EQ(window.geometry(), QRect(0, 24, 1000, 676));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        << "the desktop is not Tuckbay's";

    const QImage picture = window.grab().toImage();
    for (const QPoint corner : { QPoint(0, 0), QPoint(999, 675) }) {
        const QColor pixel = picture.pixelColor(corner);
        EXPECT_EQ(pixel.alpha(), 255);
        EXPECT_GT(pixel.lightness(), 60) << "a wallpaper, not a black screen";
    }
    EXPECT_NE(picture.pixelColor(0, 0), picture.pixelColor(999, 675)) << "a picture, not a plain colour";
}

TEST(DesktopWindowTest, AClickOnItIsAClickInAnotherApplicationThatTheGlobalMonitorHears)
{
    SimFixture fixture;
    DesktopWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    window.show();
    std::vector<MouseEvent> heard;
    fixture.platform.hidEvents().addGlobalMouseDownMonitor(
        [&](const MouseEvent& event) { heard.push_back(event); });

    // Positions here count from the window's own top edge, so the expected screen positions add 24
    // to y: 300 becomes 324 and 40 becomes 64.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(20, 40));
    // The monitor hears the two presses only, while the event log also holds the releases.
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(
        heard[0], (MouseEvent { MouseEventType::leftMouseDown, QPointF(500, 324), MouseButton::left, 0 }));
    EXPECT_EQ(
        heard[1], (MouseEvent { MouseEventType::rightMouseDown, QPointF(20, 64), MouseButton::right, 0 }));
    EXPECT_EQ(fixture.eventsOfType("mouse").size(), 4) << "both ups reach the desktop too";
    EXPECT_TRUE(fixture.eventsOfType("menuOpened").isEmpty());
}

} // namespace
