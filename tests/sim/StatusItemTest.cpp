/*
 * Checks the status items an application adds to the simulated menu bar: where they land, how they
 * are named and measured, and which clicks reach their action. The fixture's status bar hands out
 * items, and the tests compare them with what the simulated desktop reports. An item's own length
 * changes at once, but the bar follows only after a delay on the fixture's clock, so tests of a
 * new length must advance or settle it first.
 */
#include "support/SimFixture.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The standard desktop without alpha, so that items at the left end are shown:
//   beta::b [838, 868) · mute::m [876, 896) · wifi [904, 924) · clock [932, 992)
class StatusItemTest : public testing::Test {
protected:
    // With alpha (101) gone, beta's left edge at 838 is where new items are measured from: after
    // the gap of 8, a new item's right edge is at 830.
    StatusItemTest() { fixture.platform.desktop().quit(101); }

    StatusBar& statusBar() { return fixture.platform.ports().statusBar; }

    SimFixture fixture;
};

TEST_F(StatusItemTest, ANewItemGoesToTheLeftEndAndIsNamedByItsAutosaveName)
{
    // The returned pointer owns the item, and letting go of it takes the item off the bar, so it
    // is held to the end of the test.
    const std::unique_ptr<StatusItem> item = statusBar().statusItemWithLength(StatusBar::variableLength);
    item->setImage(QImage(18, 18, QImage::Format_ARGB32));
    EXPECT_EQ(fixture.order().front(), "tuckbay::item-0");
    item->setAutosaveName("com.kestrel.tuckbay.trigger");
    // The last part of the autosave name replaces the numbered name the item had until then.
    EXPECT_EQ(fixture.order().front(), "tuckbay::trigger");
    // 804: the gap of 8 left of beta, then a width of 26, which is 8 more than the image's 18.
    EXPECT_EQ(fixture.item("tuckbay::trigger")["x"], 838 - 8 - 26);
    EXPECT_EQ(fixture.item("tuckbay::trigger")["width"], 26);
    item->setTitle(" 7");
    EXPECT_EQ(fixture.item("tuckbay::trigger")["width"], 26 + 14);
}

TEST_F(StatusItemTest, TheButtonFrameIsInBottomLeftScreenCoordinates)
{
    const std::unique_ptr<StatusItem> item = statusBar().statusItemWithLength(30);
    // The left edge is 838 - 8 - 30 = 800. The y axis runs upwards here, so a bar 24 high on a
    // screen 700 high starts at 676, whereas mouse positions count down from the top.
    EXPECT_EQ(item->buttonScreenFrame(), QRectF(800, 700 - 24, 30, 24));
    EXPECT_EQ(item->buttonScreen()->frame, QRectF(0, 0, 1000, 700));
    item->setVisible(false);
    EXPECT_EQ(item->buttonScreenFrame(), std::nullopt);
}

TEST_F(StatusItemTest, ARemovedItemWithTheSameNameReturnsToItsPlace)
{
    auto barrier = statusBar().statusItemWithLength(0);
    barrier->setAutosaveName("com.kestrel.tuckbay.barrier");
    // 850 is inside beta, and 930 is in the gap between wifi, which ends at 924, and the clock,
    // which starts at 932.
    fixture.commandDrag(
        { 850, 12 }, { 930, 12 }); // beta moves right of wifi, leaving the barrier left of mute
    EXPECT_EQ(fixture.order(),
        QStringList({ "tuckbay::barrier", "com.example.mute::m", "com.apple.controlcenter::wifi",
            "com.example.beta::b", "com.apple.controlcenter::clock" }));
    barrier.reset();
    EXPECT_FALSE(fixture.order().contains("tuckbay::barrier"));
    // Late takes the left end while the barrier is away. A barrier treated as new would land left
    // of it, so its place beside mute shows that the old one was restored.
    fixture.platform.desktop().launch(105);
    barrier = statusBar().statusItemWithLength(0);
    barrier->setAutosaveName("com.kestrel.tuckbay.barrier");
    EXPECT_EQ(fixture.order().mid(0, 3),
        QStringList({ "com.example.late::l", "tuckbay::barrier", "com.example.mute::m" }));
}

TEST_F(StatusItemTest, AnEnabledButtonActsOnLeftUpAndRightDown)
{
    const std::unique_ptr<StatusItem> item = statusBar().statusItemWithLength(20);
    std::vector<std::pair<MouseButton, bool>> clicks;
    item->setAction([&](const StatusItemClick& click) { clicks.emplace_back(click.button, click.control); });
    // The item spans 810 to 830, so 820 is its middle.
    fixture.post(MouseEventType::leftMouseDown, { 820, 12 });
    EXPECT_TRUE(clicks.empty());
    fixture.post(MouseEventType::leftMouseUp, { 820, 12 });
    fixture.post(MouseEventType::rightMouseDown, { 820, 12 });
    EXPECT_EQ(clicks.size(), 2u);
    fixture.post(MouseEventType::rightMouseUp, { 820, 12 });
    // A Control-click arrives as a left click with the control flag set, not as a right click.
    fixture.click({ 820, 12 }, MouseButton::left, controlEventFlag);
    EXPECT_THAT(clicks,
        testing::ElementsAre(std::pair(MouseButton::left, false), std::pair(MouseButton::right, false),
            std::pair(MouseButton::left, true)));
    item->setEnabled(false);
    fixture.click({ 820, 12 });
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_TRUE(fixture.eventsOfType("menuOpened").isEmpty());
}

TEST_F(StatusItemTest, ChangingTheLengthMovesTheItemsToItsLeft)
{
    const std::unique_ptr<StatusItem> barrier = statusBar().statusItemWithLength(0);
    const std::unique_ptr<StatusItem> leftOfIt = statusBar().statusItemWithLength(20);
    EXPECT_EQ(fixture.item("tuckbay::item-1")["shown"], true);
    // The right edge stays at 830, so the barrier's left edge goes to -70 and the item beside it
    // is pushed off the screen.
    barrier->setLength(900);
    EXPECT_EQ(barrier->length(), 900);
    fixture.settle();
    EXPECT_EQ(fixture.item("tuckbay::item-1")["shown"], false);
    EXPECT_LT(fixture.item("tuckbay::item-1")["x"].toDouble(), 0);
}

TEST_F(StatusItemTest, ALengthChangeShowsOnceTheWindowServerHasSettledInTheOrderMade)
{
    const std::unique_ptr<StatusItem> barrier = statusBar().statusItemWithLength(0);
    const std::unique_ptr<StatusItem> leftOfIt = statusBar().statusItemWithLength(20);
    // Each change shows 50 ms after it was made. This one is made at 0 and the next at 20 ms, so
    // the bar still has the old width at 49 ms, shows 900 at 50 ms and 10 at 70 ms.
    barrier->setLength(900);
    fixture.clock.advance(20ms);
    barrier->setLength(10);
    EXPECT_EQ(barrier->length(), 10);
    fixture.clock.advance(29ms);
    EXPECT_EQ(fixture.item("tuckbay::item-0")["width"], 0);
    EXPECT_EQ(fixture.item("tuckbay::item-1")["shown"], true);
    fixture.clock.advance(1ms);
    EXPECT_EQ(fixture.item("tuckbay::item-0")["width"], 900);
    EXPECT_EQ(fixture.item("tuckbay::item-1")["shown"], false);
    fixture.clock.advance(20ms);
    EXPECT_EQ(fixture.item("tuckbay::item-0")["width"], 10);
    EXPECT_EQ(fixture.item("tuckbay::item-1")["shown"], true);
}

} // namespace
