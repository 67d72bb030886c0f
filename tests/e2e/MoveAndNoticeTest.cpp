/*
 * Moves items between shelves and checks when the menu bar follows, which notices appear and for
 * how long, and how the shelf opens and closes. The waits are placed on either side of a delay, so
 * a changed delay in the application shows up here as a failure.
 */
#include "e2e/E2EFixture.h"

using namespace tuckbay;
using namespace tuckbay::e2e;

// Rearranging with drags while the shelf is open would move items under the pointer: the item stays
// until the shelf closes, then goes 0.14 s later.
TEST_F(E2ETest, MoveOffAlwaysVisibleWithTheShelfOpenWaitsForItToCloseUnderTheBarrier)
{
    start(desktop(), layout(strategy("spacerBarrier"), { { anvil, "hidden" } }));
    ASSERT_TRUE(shown(beacon));
    tuckbay({ { "tuckbay", "openShelf" } });
    wait(0.5);

    moveItem(beacon, "hidden");
    // The notice comes at once, although the menu bar itself does not change yet.
    EXPECT_EQ(coordinator().statusToast(), "Hidden from menu bar → Hidden");
    // Three seconds without a change show that the move waits for the shelf to close and not for a
    // timer.
    wait(3);
    EXPECT_TRUE(shown(beacon));
    EXPECT_TRUE(coordinator().pendingLayoutSync());

    tuckbay({ { "tuckbay", "closeShelf" } });
    // 0.1 s is short of the 0.14 s delay, so Beacon must still be there; the two seconds after it
    // leave time for the drags.
    wait(0.1);
    EXPECT_TRUE(shown(beacon));
    wait(2);
    EXPECT_FALSE(shown(beacon));
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(cobalt));
}

TEST_F(E2ETest, MoveOffAlwaysVisibleWithTheShelfOpenAppliesAtOnceUnderTheAllowlist)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    tuckbay({ { "tuckbay", "openShelf" } });
    wait(0.5);

    moveItem(beacon, "hidden");
    // The same 0.1 s is enough here with the shelf still open, since the allowlist hides items
    // without dragging them.
    wait(0.1);
    EXPECT_FALSE(shown(beacon));
    EXPECT_TRUE(coordinator().isShelfOpen());
}

TEST_F(E2ETest, PinningBringsAHiddenItemBack)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    moveItem(anvil, "always-visible");
    wait(0.5);
    EXPECT_TRUE(shown(anvil));
    EXPECT_EQ(shelfOf(anvil), "always-visible");
}

// Every notice the user can meet on the way, as the shelf's controls post them, in order.
TEST_F(E2ETest, EveryNoticeTextInOrder)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));

    // The wording depends on the target: Hidden gives a text without the item's name, a custom
    // shelf gives "Moved" and Always Visible gives "Pinned". Repeating the last move posts its
    // notice again.
    moveItem(beacon, "hidden");
    moveItem(beacon, "dev");
    moveItem(beacon, "always-visible");
    moveItem(beacon, "always-visible");
    // Not a shelf and not an item: nothing to say.
    moveItem(beacon, "no-such-shelf");
    moveItem("com.example.ghost::g", "hidden");
    tuckbay({ { "tuckbay", "createShelf" }, { "name", "  Tools " }, { "accent", "amber" } });
    // A name of blanks creates no notice, while the spaces around "Tools" are trimmed from the one
    // before.
    tuckbay({ { "tuckbay", "createShelf" }, { "name", "   " } });
    // These two calls add a single notice between them, and it names Cobalt, not the alias.
    tuckbay({ { "tuckbay", "setAlias" }, { "rawID", cobalt }, { "alias", "Timer" } });
    tuckbay({ { "tuckbay", "setAlias" }, { "rawID", cobalt }, { "alias", QJsonValue::Null } });
    moveItem(cobalt, "hidden");
    step(sim::step::Quit { 401 });
    // Lets Anvil's item go offline, which clickOfflineItem() requires.
    wait(0.5);
    clickOfflineItem(anvil);

    // The whole list is compared, so the silent calls are checked too: twelve actions leave eight
    // notices.
    EXPECT_EQ(app().toasts(),
        QStringList({
            "Hidden from menu bar → Hidden",
            "Moved \"Beacon\" to Dev",
            "Pinned \"Beacon\" to Always Visible",
            "Pinned \"Beacon\" to Always Visible",
            "Created shelf \"Tools\"",
            "Updated label for Cobalt",
            "Hidden from menu bar → Hidden",
            "Anvil is currently offline",
        }));
}

TEST_F(E2ETest, ANewerNoticeReplacesTheOlderAndGetsItsOwnTime)
{
    start();
    coordinator().showToast("first");
    wait(1);
    coordinator().showToast("second");
    // "second" is now 2 s old and "first" would be 3 s old. The checks at 2.5 s and 2.7 s put a
    // notice's lifetime between those two, so "second" was not cut short by the time of "first".
    wait(2);
    EXPECT_EQ(coordinator().statusToast(), "second");
    wait(0.5);
    EXPECT_EQ(coordinator().statusToast(), "second");
    wait(0.2);
    EXPECT_EQ(coordinator().statusToast(), std::nullopt);
}

TEST_F(E2ETest, HotkeyTogglesTheShelf)
{
    start();
    step(sim::step::PressHotkey {});
    EXPECT_TRUE(coordinator().isShelfOpen());
    step(sim::step::PressHotkey {});
    EXPECT_FALSE(coordinator().isShelfOpen());
}

TEST_F(E2ETest, ClickOnTheTriggerTogglesTheShelf)
{
    start();
    const QJsonObject trigger = menuBarItem("tuckbay::trigger");
    // The x is the middle of the trigger, and y = 10 lies inside the 37-point menu bar. The point
    // is computed once and used for both clicks.
    const QPointF centre(trigger["x"].toDouble() + trigger["width"].toDouble() / 2, 10);
    step(sim::step::Click { centre, MouseButton::left, false });
    EXPECT_TRUE(coordinator().isShelfOpen());
    step(sim::step::Click { centre, MouseButton::left, false });
    EXPECT_FALSE(coordinator().isShelfOpen());
}

// The count of tucked items follows the trigger's icon, and goes when the setting is off.
TEST_F(E2ETest, BadgeShowsTheTuckedCount)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    const double withBadge = menuBarItem("tuckbay::trigger")["width"].toDouble();

    tuckbay({ { "tuckbay", "setSetting" }, { "key", "showHiddenCountBadge" }, { "value", false } });
    wait(1.5);
    // Only the width is compared: the trigger must become narrower once the count is gone.
    EXPECT_LT(menuBarItem("tuckbay::trigger")["width"].toDouble(), withBadge);
}
