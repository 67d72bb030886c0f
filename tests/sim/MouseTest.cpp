/*
 * Checks the simulated desktop's mouse handling without widgets: events go to the simulated HID
 * layer, and the results are read from the event log, the order and positions of the items, the
 * cursor and the registered monitors. Posted events are logged as "mouse", while movePointer and
 * scroll play a person's own input and leave no such entry. The coordinates depend on the
 * fixture's layout: a bar 24 points tall, alpha::item-1 starting at 810 and beta::b at 838.
 */
#include "support/SimFixture.h"

#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

struct ClickCase {
    const char* name;
    QPointF at;
    MouseButton button;
    quint64 flags;
    const char* opened; // nothing when no menu opens
};

class ClickTest : public testing::TestWithParam<ClickCase> { };

TEST_P(ClickTest, AClickOpensTheMenuOfTheShownItemUnderIt)
{
    SimFixture fixture;
    fixture.click(GetParam().at, GetParam().button, GetParam().flags);
    const QJsonArray opened = fixture.eventsOfType("menuOpened");
    // Null means that no menu may open, and the return keeps the code below from reading an entry
    // that does not exist.
    if (!GetParam().opened) {
        EXPECT_TRUE(opened.isEmpty());
        return;
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]["id"], GetParam().opened);
    EXPECT_EQ(opened[0]["via"], "click");
    EXPECT_EQ(opened[0]["button"], GetParam().button == MouseButton::left ? "left" : "right");
}

// The points probe edges. 810 counts as inside alpha::item-1, and 23.5 is still on the bar while
// 24 is not; 834 falls between item-1 and beta::b, which starts at 838. The command click uses a
// point that opens a menu without the flag, so the flag alone makes the difference. GoogleTest
// takes the test names from the last argument; they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(MouseTest, ClickTest,
    testing::Values(ClickCase { "left", { 820, 12 }, MouseButton::left, 0, "com.example.alpha::item-1" },
        ClickCase { "right", { 850, 3 }, MouseButton::right, 0, "com.example.beta::b" },
        ClickCase { "leftEdge", { 810, 23.5 }, MouseButton::left, 0, "com.example.alpha::item-1" },
        ClickCase { "pinned", { 960, 12 }, MouseButton::left, 0, "com.apple.controlcenter::clock" },
        ClickCase { "gap", { 834, 12 }, MouseButton::left, 0, nullptr },
        ClickCase { "notShown", { 790, 12 }, MouseButton::left, 0, nullptr },
        ClickCase { "belowTheBar", { 820, 24 }, MouseButton::left, 0, nullptr },
        ClickCase { "appMenus", { 200, 12 }, MouseButton::left, 0, nullptr },
        ClickCase { "withCommand", { 820, 12 }, MouseButton::left, commandEventFlag, nullptr }),
    [](const auto& info) { return info.param.name; });

TEST(MouseTest, DownAndUpMustHitTheSameItem)
{
    SimFixture fixture;
    // The press lands on alpha::item-1 and the release on beta::b, so neither has had a whole
    // click.
    fixture.post(MouseEventType::leftMouseDown, { 820, 12 });
    fixture.post(MouseEventType::leftMouseUp, { 850, 12 });
    EXPECT_TRUE(fixture.eventsOfType("menuOpened").isEmpty());
}

TEST(MouseTest, ACommandDragMovesTheItemAtTheRelease)
{
    SimFixture fixture;
    const QStringList before = fixture.order();
    fixture.commandDrag({ 853, 12 }, { 912, 12 }); // beta::b into the left half of wifi
    EXPECT_EQ(fixture.order(),
        QStringList({ "com.example.alpha::a1", "com.example.alpha::item-1", "com.example.mute::m",
            "com.example.beta::b", "com.apple.controlcenter::wifi", "com.apple.controlcenter::clock" }));
    // mute::m closes up to 838, where beta::b began, and beta::b now starts 28 points further
    // right, just before wifi.
    EXPECT_EQ(fixture.item("com.example.beta::b")["x"], 866);
    EXPECT_EQ(fixture.item("com.example.mute::m")["x"], 838);

    const QJsonArray mouse = fixture.eventsOfType("mouse");
    // One command drag is a press, one dragged event and a release; the last carries the drop
    // point.
    ASSERT_EQ(mouse.size(), 3);
    EXPECT_EQ(mouse[0]["kind"], "leftDown");
    EXPECT_EQ(mouse[0]["command"], true);
    EXPECT_EQ(mouse[1]["kind"], "leftDragged");
    EXPECT_EQ(mouse[2]["at"], QJsonArray({ 912, 12 }));
    EXPECT_EQ(fixture.platform.hidEvents().cursorLocation(), QPointF(912, 12));
    EXPECT_NE(fixture.order(), before);
}

TEST(MouseTest, ACommandDownAndUpWithoutDraggingIsAPlainCommandClick)
{
    SimFixture fixture;
    const QStringList before = fixture.order();
    // A dragged event counts only after a press. This one comes too early, and the press and
    // release that follow have none between them, so going from 853 to 912 moves nothing.
    fixture.post(MouseEventType::leftMouseDragged, { 880, 12 }, commandEventFlag); // before the press
    fixture.post(MouseEventType::leftMouseDown, { 853, 12 }, commandEventFlag);
    fixture.post(MouseEventType::leftMouseUp, { 912, 12 }, commandEventFlag);
    fixture.click({ 853, 12 }, MouseButton::left, commandEventFlag);
    EXPECT_EQ(fixture.order(), before);
    EXPECT_TRUE(fixture.eventsOfType("menuOpened").isEmpty());
}

TEST(MouseTest, PinnedAndHiddenItemsCannotBeDragged)
{
    SimFixture fixture;
    const QStringList before = fixture.order();
    fixture.commandDrag({ 960, 12 }, { 815, 12 }); // the pinned clock
    fixture.commandDrag({ 790, 12 }, { 960, 12 }); // a1 is not shown
    // The first two drags change nothing, so item-1 is still under 820 for this one. The pinned
    // clock stays last even for a drop on its right half, so item-1 lands between wifi and the
    // clock.
    fixture.commandDrag({ 820, 12 }, { 985, 12 }); // onto the clock's right half: lands left of it
    EXPECT_EQ(fixture.order(),
        QStringList({ "com.example.alpha::a1", "com.example.beta::b", "com.example.mute::m",
            "com.apple.controlcenter::wifi", "com.example.alpha::item-1",
            "com.apple.controlcenter::clock" }));
    EXPECT_NE(fixture.order(), before);
}

TEST(MouseTest, AWarpMovesTheCursorWithoutAMouseEventAndIsRecorded)
{
    SimFixture fixture;
    fixture.click({ 820, 12 });
    fixture.platform.hidEvents().warpCursor({ 500, 400 });
    EXPECT_EQ(fixture.platform.hidEvents().cursorLocation(), QPointF(500, 400));
    const QJsonArray mouse = fixture.eventsOfType("mouse");
    // The click leaves two entries, press and release, and the warp adds the third.
    ASSERT_EQ(mouse.size(), 3);
    EXPECT_EQ(mouse[2]["kind"], "warp");
    EXPECT_EQ(mouse[2]["at"], QJsonArray({ 500, 400 }));
}

TEST(MouseTest, GlobalMonitorsSeeMouseDownsThatGoToOtherApplications)
{
    SimFixture fixture;
    std::vector<MouseEvent> seen;
    HIDEvents& hid = fixture.platform.hidEvents();
    const MouseMonitorToken token
        = hid.addGlobalMouseDownMonitor([&](const MouseEvent& event) { seen.push_back(event); });
    // With application 101 gone its items leave the bar, and Tuckbay's item of 20 points takes the
    // free place from 810 to 830. The unique_ptr is kept because dropping it would destroy the
    // item at once.
    fixture.platform.desktop().quit(101);
    const std::unique_ptr<StatusItem> own = fixture.platform.ports().statusBar.statusItemWithLength(20);
    fixture.click({ 500, 300 }); // the desktop
    fixture.click({ 820, 12 }); // Tuckbay's own item, now at [810, 830): not another application's
    hid.removeMonitor(token);
    fixture.click({ 850, 12 });
    // Of three presses one is heard: the second fell on Tuckbay's own item, and the third came
    // after the monitor was removed.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].location, QPointF(500, 300));
}

TEST(MouseTest, GlobalMonitorsSeePointerMovesAndScrollsThatGoToOtherApplications)
{
    SimFixture fixture;
    std::vector<QPointF> moves;
    std::vector<ScrollEvent> scrolls;
    SimHIDEvents& hid = fixture.platform.hidEvents();
    const MouseMonitorToken moveToken
        = hid.addGlobalMouseMovedMonitor([&](QPointF at) { moves.push_back(at); });
    const MouseMonitorToken scrollToken
        = hid.addGlobalScrollMonitor([&](const ScrollEvent& event) { scrolls.push_back(event); });
    fixture.platform.desktop().quit(101);
    const std::unique_ptr<StatusItem> own = fixture.platform.ports().statusBar.statusItemWithLength(20);

    hid.movePointer({ 500, 12 }); // an empty part of the bar
    hid.movePointer({ 820, 12 }); // Tuckbay's own item, now at [810, 830)
    EXPECT_EQ(hid.cursorLocation(), QPointF(820, 12)) << "the pointer is there all the same";
    hid.scroll({ 850, 5 }, -2); // beta::b
    hid.scroll({ 815, 5 }, 1); // Tuckbay's own item
    hid.removeMonitor(moveToken);
    hid.removeMonitor(scrollToken);
    // With both monitors removed these two reach neither list, yet the cursor still goes to 600,
    // 300.
    hid.movePointer({ 600, 300 });
    hid.scroll({ 600, 300 }, 1);

    EXPECT_EQ(moves, std::vector<QPointF>({ QPointF(500, 12) }));
    EXPECT_EQ(scrolls, std::vector<ScrollEvent>({ ScrollEvent { QPointF(850, 5), -2 } }));
    EXPECT_EQ(hid.cursorLocation(), QPointF(600, 300));
    EXPECT_TRUE(fixture.eventsOfType("mouse").isEmpty()) << "a person's moves are not posted events";
}

// Through accessibility's action on the application's last item.
void openMenuOfLastItem(SimFixture& fixture, qint32 pid, const QString& action)
{
    // Walks from the application to its part of the menu bar and on to that part's children.
    // std::get throws if a value has another type than the one asked for, and back() needs a
    // child, so the application must be running with at least one item.
    Accessibility& ax = fixture.platform.ports().accessibility;
    const AXAttributeResult bar = ax.copyAttributeValue(ax.createApplication(pid), "AXExtrasMenuBar");
    const AXAttributeResult items = ax.copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
    EXPECT_EQ(
        ax.performAction(std::get<std::vector<AXElement>>(items.value).back(), action), AXError::success);
}

// A status item's menu is open from its opening until it closes; the menu monitors hear it open while
// none was, and the open one close.
TEST(MouseTest, MenuMonitorsFollowAnItemsMenuFromOpeningToClosing)
{
    struct Case {
        const char* name;
        std::function<void(SimFixture&)> open;
        std::function<void(SimFixture&)> close;
    };
    const auto clickBeta = [](SimFixture& fixture) { fixture.click({ 850, 12 }); };
    const Case cases[] = {
        { "clicked, closed by a person", clickBeta,
            [](SimFixture& fixture) { fixture.platform.desktop().closeMenu(); } },
        { "clicked, closed by the press of a click elsewhere", clickBeta,
            [](SimFixture& fixture) {
                fixture.post(MouseEventType::leftMouseDown, { 500, 300 });
            } },
        { "opened through accessibility, its application quits",
            [](SimFixture& fixture) { openMenuOfLastItem(fixture, 102, "AXShowMenu"); },
            [](SimFixture& fixture) { fixture.platform.desktop().quit(102); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimFixture fixture;
        HIDEvents& hid = fixture.platform.hidEvents();
        std::vector<bool> heard;
        hid.addMenuBarMenuMonitor([&](bool open) { heard.push_back(open); });
        c.open(fixture);
        EXPECT_TRUE(hid.isMenuBarMenuOpen());
        openMenuOfLastItem(fixture, 101, "AXPress"); // alpha::item-1's menu takes its place
        EXPECT_TRUE(hid.isMenuBarMenuOpen());
        fixture.platform.desktop().quit(101);
        EXPECT_FALSE(hid.isMenuBarMenuOpen());
        // beta::b did not move when application 101 quit, so a click at 850 still finds it.
        c.open(fixture);
        c.close(fixture);
        EXPECT_FALSE(hid.isMenuBarMenuOpen());
        // The four calls are: opened, closed by quitting 101, opened, closed. Putting item-1's
        // menu in the place of the open one adds nothing, since a menu was open both before and
        // after.
        EXPECT_EQ(heard, std::vector<bool>({ true, false, true, false }));
    }
}

} // namespace
