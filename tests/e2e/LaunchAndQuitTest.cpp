#include "e2e/E2EFixture.h"

using namespace tuckbay;
using namespace tuckbay::e2e;

TEST_F(E2ETest, StartsWithTheTriggerShownAndTheLayoutApplied)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));

    EXPECT_TRUE(shown("tuckbay::trigger"));
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(beacon));
    EXPECT_EQ(shelfOf(beacon), "always-visible");
    // The hidden item is not in the menu bar, yet stays on the shelf while Anvil runs.
    EXPECT_TRUE(liveIDs().contains(anvil));
}

// A new application's items show at once when new items go to Always Visible (as soon as the window
// server has taken in the new allowlist), before the refresh has even seen them: it follows 0.8 s after
// that first sync, which waits the 0.16 s the new allowlist takes to show, to arrange the bar.
TEST_F(E2ETest, NewApplicationShowsAtOnceUnderTheAllowlist)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));

    step(sim::step::Launch { 404 });
    wait(0.05);
    EXPECT_TRUE(shown(dynamo));
    EXPECT_FALSE(liveIDs().contains(dynamo));

    wait(1.1);
    EXPECT_TRUE(liveIDs().contains(dynamo));
    EXPECT_EQ(shelfOf(dynamo), "always-visible");
    EXPECT_TRUE(shown(dynamo));
    EXPECT_FALSE(shown(anvil));
}

TEST_F(E2ETest, NewApplicationGoingToHiddenIsHiddenByTheSyncAfterItsRefresh)
{
    start(desktop(),
        layout(strategy("nativeMacOS27", { { "newItemDestination", "hidden" } }),
            { { anvil, "always-visible" }, { beacon, "always-visible" }, { cobalt, "always-visible" } }));
    ASSERT_TRUE(events("allowlist").isEmpty());

    step(sim::step::Launch { 404 });
    EXPECT_TRUE(shown(dynamo));
    wait(0.7);
    EXPECT_TRUE(shown(dynamo));

    wait(0.2);
    EXPECT_EQ(shelfOf(dynamo), "hidden");
    EXPECT_FALSE(shown(dynamo));
    EXPECT_TRUE(shown(anvil));
}

// Hidden by the allowlist, the item is kept on the shelf while its application runs; once the
// application has quit it leaves the live items 0.4 s later, and its place on the shelf stays saved.
TEST_F(E2ETest, QuittingApplicationsItemIsKeptThenLeaves)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    ASSERT_TRUE(liveIDs().contains(anvil));

    step(sim::step::Quit { 401 });
    wait(0.3);
    EXPECT_TRUE(liveIDs().contains(anvil));
    wait(0.2);
    EXPECT_FALSE(liveIDs().contains(anvil));
    EXPECT_TRUE(liveIDs().contains(beacon));
    EXPECT_EQ(shelfOf(anvil), "hidden");
}

// Nothing to allow without a bundle identifier: no early sync, and the allowlist keeps the item out of
// the menu bar (and out of discovery) until the hiding is lifted.
TEST_F(E2ETest, LaunchWithoutBundleIdentifierSkipsTheEarlySync)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    const qsizetype allowlistsBefore = events("allowlist").size();

    step(sim::step::Launch { 405 });
    EXPECT_EQ(events("allowlist").size(), allowlistsBefore);
    wait(0.9);
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(beacon));
    EXPECT_FALSE(liveIDs().contains("pid.Nameless::n"));

    moveItem(anvil, "always-visible");
    wait(0.05); // the window server takes in the lifted allowlist before the user can ask for a refresh
    tuckbay({ { "tuckbay", "refresh" } });
    wait(0.5);
    EXPECT_TRUE(shown("pid.Nameless::n"));
    EXPECT_TRUE(liveIDs().contains("pid.Nameless::n"));
    EXPECT_EQ(shelfOf("pid.Nameless::n"), "always-visible");
}

// The shelf was deleted in another run: its item goes to Hidden, and the repair is saved.
TEST_F(E2ETest, AssignmentToAShelfThatNoLongerExistsIsHidden)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { beacon, "gone" } }));

    EXPECT_EQ(shelfOf(beacon), "hidden");
    EXPECT_FALSE(shown(beacon));
    EXPECT_TRUE(shown(anvil));

    QFile saved(runner->layoutFilePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonObject file = QJsonDocument::fromJson(saved.readAll()).object();
    EXPECT_EQ(file["assignments"][beacon]["shelfID"].toString(), "hidden");
}

// New status items appear at the left end, left of the barrier: the sync after the refresh brings those
// going to Always Visible into view.
TEST_F(E2ETest, NewApplicationGoingToAlwaysVisibleShowsUnderTheBarrier)
{
    start(desktop(), layout(strategy("spacerBarrier"), { { anvil, "hidden" } }));
    ASSERT_FALSE(shown(anvil));

    step(sim::step::Launch { 404 });
    wait(2);
    EXPECT_EQ(shelfOf(dynamo), "always-visible");
    EXPECT_TRUE(shown(dynamo));
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(beacon));
}

// With something hidden the allowlist is in force, and a new application's items would never be seen by
// discovery: it is let through once, found, and then hidden.
TEST_F(E2ETest, NewApplicationGoingToHiddenReachesTheShelfUnderAnActiveAllowlist)
{
    start(desktop(),
        layout(strategy("nativeMacOS27", { { "newItemDestination", "hidden" } }),
            { { anvil, "hidden" }, { beacon, "always-visible" }, { cobalt, "always-visible" } }));
    ASSERT_FALSE(shown(anvil));

    step(sim::step::Launch { 404 });
    wait(2);
    EXPECT_TRUE(liveIDs().contains(dynamo));
    EXPECT_EQ(shelfOf(dynamo), "hidden");
    EXPECT_FALSE(shown(dynamo));
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(beacon));
}
