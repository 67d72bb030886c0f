#include "e2e/E2EFixture.h"

using namespace tuckbay;
using namespace tuckbay::e2e;

namespace {

struct HiddenClickCase {
    const char* strategy;
    // How long the item stays revealed after its menu opened; none where nothing is hidden.
    std::optional<double> revealSeconds;

    friend void PrintTo(const HiddenClickCase& param, std::ostream* out) { *out << param.strategy; }
};

class HiddenItemClick : public E2ETest, public testing::WithParamInterface<HiddenClickCase> { };

} // namespace

// The tile of a hidden item opens that item's own menu; the hiding comes back when the reveal ends.
TEST_P(HiddenItemClick, OpensTheItemsMenuAndHidesItAgainOnTime)
{
    const HiddenClickCase& param = GetParam();
    start(desktop(), layout(strategy(param.strategy), { { cobalt, "hidden" } }));
    tuckbay({ { "tuckbay", "openShelf" } });
    const bool hiding = param.revealSeconds.has_value();
    EXPECT_EQ(shown(cobalt), !hiding);
    const QJsonValue cursorBefore = runner->output()["cursor"];

    clickTile(cobalt);
    // Auto-close closes the shelf before the click goes out.
    EXPECT_FALSE(coordinator().isShelfOpen());
    wait(0.5);
    EXPECT_EQ(menusOpened(cobalt), 1);
    EXPECT_EQ(menusOpened(anvil) + menusOpened(beacon), 0);
    EXPECT_EQ(runner->output()["cursor"], cursorBefore);
    EXPECT_TRUE(shown(cobalt));
    EXPECT_TRUE(app().toasts().isEmpty());
    if (!hiding)
        return;

    wait(*param.revealSeconds - 1);
    EXPECT_TRUE(shown(cobalt));
    wait(1.5);
    EXPECT_FALSE(shown(cobalt));
    EXPECT_TRUE(shown(beacon));
}

INSTANTIATE_TEST_SUITE_P(EachStrategy, HiddenItemClick,
    testing::Values(HiddenClickCase { "nativeMacOS27", 6.0 }, HiddenClickCase { "spacerBarrier", 4.0 },
        HiddenClickCase { "catalogOnly", std::nullopt }),
    [](const testing::TestParamInfo<HiddenClickCase>& info) { return std::string(info.param.strategy); });

TEST_F(E2ETest, AlwaysVisibleItemIsClickedWithoutAReveal)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { cobalt, "hidden" } }));
    const qsizetype allowlistsBefore = events("allowlist").size();

    clickTile(beacon);
    wait(0.5);
    EXPECT_EQ(menusOpened(beacon), 1);
    EXPECT_EQ(events("allowlist").size(), allowlistsBefore);
}

// No control clicks an offline item (its tile shows in edit mode only, where a click edits the alias), but
// the coordinator answers such a click all the same.
TEST_F(E2ETest, OfflineItemGetsANoticeAndTheShelfStaysOpen)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    step(sim::step::Quit { 401 });
    wait(0.5);
    tuckbay({ { "tuckbay", "openShelf" } });
    wait(0.5);

    clickOfflineItem(anvil);
    EXPECT_TRUE(coordinator().isShelfOpen());
    EXPECT_EQ(coordinator().statusToast(), "Anvil is currently offline");
    wait(1);
    EXPECT_TRUE(events("menuOpened").isEmpty());
}

// Anvil quits during the 0.09 s the click waits for the panel to close: the reveal finds nothing to
// press, nothing else is pressed in its place, the user is told, and the hiding is back afterwards.
TEST_F(E2ETest, ApplicationQuittingWhileItsItemIsRevealedGivesTheNotice)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    tuckbay({ { "tuckbay", "openShelf" } });
    wait(0.5);

    clickTile(anvil);
    step(sim::step::Quit { 401 });
    wait(0.5);
    EXPECT_TRUE(events("menuOpened").isEmpty());
    EXPECT_EQ(app().toasts(), QStringList { "Couldn't trigger Anvil — check Accessibility permission" });

    wait(7);
    EXPECT_FALSE(liveIDs().contains(anvil));
    EXPECT_TRUE(shown(beacon));
    EXPECT_FALSE(shown(anvil));
}

// Under the barrier the reveal collapses it and pauses 120 ms before pressing; Cobalt quits inside that
// pause, while its item is out in the menu bar. Its stale frame must not lead the click to a neighbour.
TEST_F(E2ETest, ApplicationQuittingInsideTheBarriersRevealPressesNothingElse)
{
    start(desktop(), layout(strategy("spacerBarrier"), { { cobalt, "hidden" } }));
    ASSERT_FALSE(shown(cobalt));

    clickTile(cobalt);
    wait(0.15);
    step(sim::step::Quit { 403 });
    wait(0.5);
    EXPECT_TRUE(events("menuOpened").isEmpty());
    EXPECT_EQ(app().toasts(), QStringList { "Couldn't trigger Cobalt — check Accessibility permission" });

    wait(5);
    EXPECT_FALSE(liveIDs().contains(cobalt));
    EXPECT_TRUE(shown(anvil));
    EXPECT_TRUE(shown(beacon));
}

TEST_F(E2ETest, AlwaysVisibleApplicationQuittingBeforeTheClickPressesNothingElse)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { cobalt, "hidden" } }));

    clickTile(anvil);
    step(sim::step::Quit { 401 });
    wait(0.5);
    EXPECT_TRUE(events("menuOpened").isEmpty());
    EXPECT_EQ(app().toasts(), QStringList { "Couldn't trigger Anvil — check Accessibility permission" });
}

// Nameless has no bundle identifier, so no allowlist can bring it back, and Dynamo, which the shelf puts
// left of it, has slid into the place it left. Its tile's click must not open Dynamo's menu. (No badge:
// its count would move the items.)
TEST_F(E2ETest, AClickNeverLandsOnTheItemThatTookAnotherItemsPlace)
{
    start(desktop(),
        layout(strategy("nativeMacOS27", { { "showHiddenCountBadge", false } }),
            { { dynamo, "always-visible" }, { "pid.Nameless::n", "always-visible" } }));
    step(sim::step::Launch { 405 });
    wait(2);
    step(sim::step::Launch { 404 });
    wait(2);
    const QString nameless = liveIDs().filter("::n").value(0);
    ASSERT_FALSE(nameless.isEmpty());
    const double namelessX = menuBarItem(nameless)["x"].toDouble();

    moveItem(nameless, "hidden");
    wait(1);
    ASSERT_FALSE(shown(nameless));
    ASSERT_EQ(menuBarItem(dynamo)["x"].toDouble(), namelessX);

    clickTile(nameless);
    wait(1);
    EXPECT_TRUE(events("menuOpened").isEmpty());
    EXPECT_FALSE(coordinator().isShelfOpen());
}
