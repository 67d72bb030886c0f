/*
 * Checks which windows the simulated screen capture lists and which pixels it draws for the menu
 * bar. The asynchronous port calls are run to their end with QCoro::waitFor, while other tests
 * call render() on the simulation and get the image at once. Most captures take the
 * 1000-point-wide bar into 2000 pixels, so an item at point x is looked for at pixel 2x. Items are
 * told apart by colour and by transparency.
 */
#include "support/Pixels.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QCoroTask>
#include <QPalette>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;
using tuckbay::test::pixelsNear;

namespace tuckbay {

// Declared in the namespace of CaptureWindow because GoogleTest looks it up through the argument's
// type. It makes a failed list comparison show pids and frames.
void PrintTo(const CaptureWindow& window, std::ostream* out)
{
    const QRectF& f = window.frame;
    *out << "pid " << window.owningProcessID << " [" << f.x() << ", " << f.y() << ", " << f.width() << " x "
         << f.height() << "]";
}

} // namespace tuckbay

namespace {

TEST(ScreenCaptureTest, TheMenuBarStripIsCapturedAtTheDisplaysScale)
{
    SimFixture fixture;
    ScreenCapture& capture = fixture.platform.ports().screenCapture;
    const auto content = QCoro::waitFor(capture.shareableContent({ .onScreenWindowsOnly = true }));
    ASSERT_TRUE(content);
    ASSERT_EQ(content->displays.size(), 1);
    EXPECT_EQ(content->displays.front().displayID, capture.mainDisplayID());
    EXPECT_EQ(content->displays.front().frame, QRectF(0, 0, 1000, 700));

    const auto image = QCoro::waitFor(
        capture.captureImage({ capture.mainDisplayID(), QRectF(0, 0, 1000, 24), 2000, 48, false, false }));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(2000, 48));
    // alpha::item-1 at [810, 830) is green, drawn within pixel columns 1620 to 1660 only.
    EXPECT_GT(pixelsNear(*image, QRect(1620, 0, 40, 48), Qt::green), 20);
    // Together with the range above, these two ranges cover all 2000 columns, so green that spills
    // past either edge of the item is caught.
    EXPECT_EQ(pixelsNear(*image, QRect(0, 0, 1620, 48), Qt::green), 0);
    EXPECT_EQ(pixelsNear(*image, QRect(1660, 0, 340, 48), Qt::green), 0);
    // alpha::a1 is not shown, so its red is nowhere.
    EXPECT_EQ(pixelsNear(*image, image->rect(), Qt::red), 0);
}

TEST(ScreenCaptureTest, NothingIsCapturedWithoutPermission)
{
    SimFixture fixture;
    // Permission is taken away after the fixture is built, so the capture calls must look at the
    // current state when they are made. Both then give an empty result.
    fixture.platform.permissions().setGranted(PermissionKind::screenRecording, false);
    ScreenCapture& capture = fixture.platform.ports().screenCapture;
    EXPECT_FALSE(QCoro::waitFor(capture.shareableContent({ .onScreenWindowsOnly = true })));
    EXPECT_FALSE(QCoro::waitFor(capture.captureImage({ 1, QRectF(0, 0, 1000, 24), 2000, 48, false, false })));
}

TEST(ScreenCaptureTest, TheWindowsListedAreTheStatusItemsShownOrAllThatArePresent)
{
    SimFixture fixture;
    SimulatedDesktop& desktop = fixture.platform.desktop();
    desktop.addOwnItem(24); // at the left end, [750, 774): under the app menus
    ScreenCapture& capture = fixture.platform.ports().screenCapture;
    // One window is listed per item, not per application, so pid 200 appears twice. The comparison
    // is also sensitive to order, which is left to right.
    const QList<CaptureWindow> shown { { 101, QRectF(810, 0, 20, 24) }, { 102, QRectF(838, 0, 30, 24) },
        { 103, QRectF(876, 0, 20, 24) }, { 200, QRectF(904, 0, 20, 24) }, { 200, QRectF(932, 0, 60, 24) } };
    // The full list adds the two items hidden under the app menus. Items are 8 points apart, so
    // the own item, 24 wide, starts at 782 - 8 - 24 = 750.
    const QList<CaptureWindow> present = QList<CaptureWindow> {
        { desktop.ownPid(), QRectF(750, 0, 24, 24) }, { 101, QRectF(782, 0, 20, 24) }
    } + shown;

    const auto onScreen = QCoro::waitFor(capture.shareableContent({ .onScreenWindowsOnly = true }));
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(onScreen->windows, shown);
    const auto all = QCoro::waitFor(capture.shareableContent({ .onScreenWindowsOnly = false }));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->windows, present);
}

TEST(ScreenCaptureTest, AMovedItemIsCapturedAtItsNewPlace)
{
    SimFixture fixture;
    fixture.commandDrag({ 853, 12 }, { 960, 12 }); // beta (blue) lands left of the pinned clock
    const auto image
        = fixture.platform.screenCapture().render({ 1, QRectF(0, 0, 1000, 24), 2000, 48, false, false });
    ASSERT_TRUE(image);
    // The clock stays at 932, so the 30-point item ends 8 points before it, at 924, and starts at
    // 894. In pixels that is 1788 to 1848. Finding no blue left of 1788 shows that the old place
    // at 1676 has been cleared.
    EXPECT_EQ(fixture.item("com.example.beta::b")["x"], 894);
    EXPECT_GT(pixelsNear(*image, QRect(1788, 0, 60, 48), Qt::blue), 20);
    EXPECT_EQ(pixelsNear(*image, QRect(0, 0, 1788, 48), Qt::blue), 0);
}

} // namespace

namespace {

// The smallest rectangle that holds every pixel that is not fully transparent.
QRect opaqueBounds(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first visible pixel sets the
    // bounds. An image with no visible pixel returns it unchanged, and isEmpty() is then true.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(ScreenCaptureTest, AStatusItemIsCapturedAsItsOwnWindowItsGlyphAloneAtAnIconsSize)
{
    SimFixture fixture;
    // A 28-point strip of the 24-point bar at scale 2, as icon capture takes it.
    const QImage strip
        = *fixture.platform.screenCapture().render({ 1, QRectF(0, 0, 1000, 28), 2000, 56, false, false });

    // The pixel frames of item-1, beta and the clock: their left edges at 810, 838 and 932 points,
    // doubled.
    for (const QRect item : { QRect(1620, 0, 40, 48), QRect(1676, 0, 60, 48), QRect(1864, 0, 120, 48) }) {
        SCOPED_TRACE(item.left() / 2);
        const QImage window = strip.copy(item);
        // Transparent corners show that the bar's background is not part of an item's pixels. The
        // bounds check after this loop is needed as well, since a wholly blank item would also
        // pass here.
        for (const QPoint corner :
            { QPoint(0, 0), QPoint(window.width() - 1, 0), QPoint(0, 47), QPoint(window.width() - 1, 47) })
            EXPECT_EQ(qAlpha(window.pixel(corner)), 0);
        EXPECT_FALSE(opaqueBounds(window).isEmpty());
    }
    // beta::b's round glyph is as high as a menu bar icon, 16 points, and centred in its item.
    const QRect glyph = opaqueBounds(strip.copy(1676, 0, 60, 48));
    // At scale 2, 16 points are 32 pixels, and the centre of a 60 by 48 pixel item is (30, 24).
    EXPECT_NEAR(glyph.height(), 32, 2);
    EXPECT_NEAR(glyph.center().y(), 24, 1);
    EXPECT_NEAR(glyph.center().x(), 30, 1);

    // Between the items the bar, and below it the wallpaper: both opaque.
    EXPECT_EQ(qAlpha(strip.pixel(1666, 10)), 255);
    EXPECT_EQ(qAlpha(strip.pixel(1666, 52)), 255);
    EXPECT_NE(strip.pixelColor(1666, 10), strip.pixelColor(1666, 52));
}

TEST(ScreenCaptureTest, TheBarFollowsTheDarkAppearance)
{
    SimFixture fixture;
    // Renders anew at each call, so the two images differ by the palette set in between. At 1000
    // pixels for 1000 points, pixel and point coordinates are the same here.
    const auto bar = [&] {
        return *fixture.platform.screenCapture().render(
            { 1, QRectF(0, 0, 1000, 24), 1000, 24, false, false });
    };
    const QImage light = bar();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 240));
    qApp->setPalette(dark);
    const QImage darkBar = bar();
    // The palette belongs to the whole application, so it is put back before the checks; otherwise
    // later tests in the same process would draw a dark bar.
    qApp->setPalette(QPalette());

    // The background, between the app menus and the items, and the app menus' text.
    EXPECT_GT(light.pixelColor(700, 2).lightness(), 200);
    EXPECT_LT(darkBar.pixelColor(700, 2).lightness(), 60);
    const QRect appMenus(0, 0, 300, 24);
    EXPECT_GT(pixelsNear(light, appMenus, QColor(0x1F, 0x29, 0x37)), 20);
    EXPECT_GT(pixelsNear(darkBar, appMenus, QColor(0xF2, 0xF2, 0xF5)), 20);
}

} // namespace
