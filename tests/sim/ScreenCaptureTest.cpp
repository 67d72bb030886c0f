#include "support/Pixels.h"
#include "support/SimFixture.h"

#include <QCoroTask>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;
using tuckbay::test::pixelsNear;

namespace tuckbay {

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
    EXPECT_EQ(pixelsNear(*image, QRect(0, 0, 1620, 48), Qt::green), 0);
    EXPECT_EQ(pixelsNear(*image, QRect(1660, 0, 340, 48), Qt::green), 0);
    // alpha::a1 is not shown, so its red is nowhere.
    EXPECT_EQ(pixelsNear(*image, image->rect(), Qt::red), 0);
}

TEST(ScreenCaptureTest, NothingIsCapturedWithoutPermission)
{
    SimFixture fixture;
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
    const QList<CaptureWindow> shown { { 101, QRectF(810, 0, 20, 24) }, { 102, QRectF(838, 0, 30, 24) },
        { 103, QRectF(876, 0, 20, 24) }, { 200, QRectF(904, 0, 20, 24) }, { 200, QRectF(932, 0, 60, 24) } };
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
    EXPECT_EQ(fixture.item("com.example.beta::b")["x"], 894);
    EXPECT_GT(pixelsNear(*image, QRect(1788, 0, 60, 48), Qt::blue), 20);
    EXPECT_EQ(pixelsNear(*image, QRect(0, 0, 1788, 48), Qt::blue), 0);
}

} // namespace
