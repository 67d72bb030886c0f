#include "support/Pixels.h"
#include "support/SimFixture.h"

#include <QCoroTask>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;
using tuckbay::test::pixelsNear;

namespace {

TEST(ScreenCaptureTest, TheMenuBarStripIsCapturedAtTheDisplaysScale)
{
    SimFixture fixture;
    ScreenCapture& capture = fixture.platform.ports().screenCapture;
    const auto displays = QCoro::waitFor(capture.shareableDisplays({ .onScreenWindowsOnly = true }));
    ASSERT_TRUE(displays);
    ASSERT_EQ(displays->size(), 1);
    EXPECT_EQ(displays->front().displayID, capture.mainDisplayID());
    EXPECT_EQ(displays->front().frame, QRectF(0, 0, 1000, 700));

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
    EXPECT_FALSE(QCoro::waitFor(capture.shareableDisplays({ .onScreenWindowsOnly = true })));
    EXPECT_FALSE(QCoro::waitFor(capture.captureImage({ 1, QRectF(0, 0, 1000, 24), 2000, 48, false, false })));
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
