#include "app/AppCoordinator.h"

#include "core/models/RawValueEnum.h"
#include "support/CoordinatorWorld.h"
#include "support/LiveItems.h"
#include "support/RecordingMenuBarController.h"

#include <QFile>
#include <QSignalSpy>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

const LiveMenuBarItem alpha = onlineItem(101, "com.example.alpha", "a1");
const LiveMenuBarItem beta = onlineItem(102, "com.example.beta", "b");
const LiveMenuBarItem late = onlineItem(105, "com.example.late", "l");

// The coordinator over the fake engine, on the standard simulated desktop's workspace and clock.
class AppCoordinatorTest : public testing::Test, protected CoordinatorWorld<RecordingMenuBarController> {
protected:
    void start(const QList<LiveMenuBarItem>& found = { alpha, beta })
    {
        controller.discovered = found;
        coordinator.start();
        sim.clock.advance(1s);
        controller.calls.clear();
    }
};

} // namespace

TEST_F(AppCoordinatorTest, AClickGoesStraightToAnAlwaysVisibleItemAndThroughARevealOtherwise)
{
    start();
    coordinator.moveItem(beta.id(), Shelf::hiddenID);
    sim.clock.advance(1s);
    controller.calls.clear();

    coordinator.handleItemClick(alpha, false);
    coordinator.handleItemClick(beta, false);
    sim.clock.advance(1s);
    EXPECT_EQ(controller.calls,
        QStringList({ "trigger com.example.alpha::a1",
            "triggerHidden com.example.beta::b nativeMacOS27 hasHidden=1" }));
    EXPECT_EQ(coordinator.statusToast(), "Hidden from menu bar → Hidden");

    controller.triggers = false;
    coordinator.handleItemClick(beta, false);
    sim.clock.advance(1s);
    EXPECT_EQ(coordinator.statusToast(), "Couldn't trigger beta — check Accessibility permission");
}

struct LaunchCase {
    const char* name;
    NewItemDestination destination;
    bool known;
    QStringList calls;
};

void PrintTo(const LaunchCase& c, std::ostream* out)
{
    *out << c.name;
}

class LaunchTest : public AppCoordinatorTest, public testing::WithParamInterface<LaunchCase> { };

// A new application is let through the allowlist once, wherever its items go: those going elsewhere must
// be discovered to reach the shelf at all. An application the layout already knows is not.
TEST_P(LaunchTest, ANewApplicationIsLetThroughOnceWhateverTheDestination)
{
    const LaunchCase& c = GetParam();
    if (c.known)
        start({ alpha, beta, late }); // seen once before, so the layout has a place for it
    else
        start();
    store.updateSettings([&](AppSettings& settings) { settings.newItemDestination = c.destination; });
    controller.discovered = { alpha, beta, late };

    sim.platform.desktop().launch(105);
    sim.clock.advance(1s);
    EXPECT_EQ(controller.calls, c.calls);
}

// Every running application without an item off Always Visible stays under the allowlist (here the
// standard desktop's Mute and Control Centre as well), and one never seen follows the new-item rule.
const QString before = "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b hidden= ";
const QString everyApplication
    = "com.apple.controlcenter,com.example.alpha,com.example.beta,com.example.late,com.example.mute";

INSTANTIATE_TEST_SUITE_P(AppCoordinatorTest, LaunchTest,
    testing::Values(LaunchCase { "newToAlwaysVisible", NewItemDestination::alwaysVisible, false,
                        { before + "extra=" + everyApplication, "discover",
                            "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b,"
                            "com.example.late::l hidden= extra="
                                + everyApplication } },
        LaunchCase { "newToHidden", NewItemDestination::hidden, false,
            { before + "extra=com.example.alpha,com.example.beta,com.example.late", "discover",
                "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b "
                "hidden=com.example.late::l extra=com.example.alpha,com.example.beta" } },
        LaunchCase { "known", NewItemDestination::hidden, true,
            { "discover",
                "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b,com.example.late::l "
                "hidden= extra=com.example.alpha,com.example.beta,com.example.late" } }),
    [](const auto& info) { return info.param.name; });

// The allowlist kept its hidden items from discovery: a sync that ends it (a switch of strategy, or
// nothing left to hide) finds them and puts them in place.
TEST_F(AppCoordinatorTest, ASyncThatEndsTheAllowlistFindsWhatItHidAndAppliesAgain)
{
    start();
    controller.endsAllowlist = true;
    coordinator.setHidingStrategy(MenuBarHidingStrategy::spacerBarrier);
    sim.clock.advance(1s);
    const QString apply = "apply spacerBarrier visible=com.example.alpha::a1,com.example.beta::b hidden= "
                          "extra=com.apple.controlcenter,com.example.alpha,com.example.beta,com.example.mute";
    EXPECT_EQ(controller.calls, QStringList({ apply, "discover", apply }));

    controller.calls.clear();
    coordinator.setHidingStrategy(MenuBarHidingStrategy::catalogOnly);
    sim.clock.advance(1s);
    EXPECT_EQ(controller.calls,
        QStringList({ "apply catalogOnly visible=com.example.alpha::a1,com.example.beta::b hidden= "
                      "extra=com.apple.controlcenter,com.example.alpha,com.example.beta,com.example.mute" }));
}

// Tuckbay's own item is checked after every layout applied: moving it moves others, which are found again;
// one it could not bring back is reported then, and again whenever the shelf opens.
TEST_F(AppCoordinatorTest, TheTriggerIsKeptInSightAfterEveryLayoutOrReportedWhenItCannotBe)
{
    const QString notice = "Tuckbay's icon doesn't fit in the menu bar — press ⌥⌘M to open the shelf";
    start();
    controller.triggerPlace = TriggerPlace::movedIntoSight;
    coordinator.applyLayout();
    sim.clock.advance(1s);
    EXPECT_EQ(controller.calls,
        QStringList({ "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b hidden= "
                      "extra=com.apple.controlcenter,com.example.alpha,com.example.beta,com.example.mute",
            "discover" }));
    EXPECT_TRUE(coordinator.isTriggerInSight());
    EXPECT_EQ(coordinator.statusToast(), std::nullopt);

    controller.triggerPlace = TriggerPlace::outOfSight;
    coordinator.applyLayout();
    sim.clock.advance(1s);
    EXPECT_FALSE(coordinator.isTriggerInSight());
    EXPECT_EQ(coordinator.statusToast(), notice);
    sim.clock.advance(3s);
    coordinator.applyLayout();
    sim.clock.advance(1s);
    EXPECT_EQ(coordinator.statusToast(), std::nullopt); // said once, not at every layout

    coordinator.setShelfOpen(true);
    EXPECT_EQ(coordinator.statusToast(), notice);
}

// A notice stays for the time its length needs, from 2.6 s for a short one up to 15 s, and as long as it
// is held; let go, it gets its full time again.
TEST_F(AppCoordinatorTest, ANoticeStaysAsLongAsItsLengthNeedsAndWhileHeld)
{
    const struct {
        qsizetype length;
        double seconds;
    } cases[] = { { 10, 2.6 }, { 43, 2.6 }, { 120, 7.2 }, { 200, 12 }, { 400, 15 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString notice(c.length, 'x');
        coordinator.showToast(notice);
        sim.clock.advance(Clock::Seconds(c.seconds - 0.05));
        EXPECT_EQ(coordinator.statusToast(), notice);
        sim.clock.advance(0.1s);
        EXPECT_EQ(coordinator.statusToast(), std::nullopt);
    }

    coordinator.showToast("held");
    coordinator.setToastHeld(true);
    sim.clock.advance(60s);
    EXPECT_EQ(coordinator.statusToast(), "held");
    coordinator.showToast("newer while held");
    sim.clock.advance(60s);
    EXPECT_EQ(coordinator.statusToast(), "newer while held");
    coordinator.setToastHeld(false);
    sim.clock.advance(2.5s);
    EXPECT_EQ(coordinator.statusToast(), "newer while held");
    sim.clock.advance(0.2s);
    EXPECT_EQ(coordinator.statusToast(), std::nullopt);

    // Letting go of nothing shows nothing.
    coordinator.setToastHeld(true);
    coordinator.setToastHeld(false);
    sim.clock.advance(20s);
    EXPECT_EQ(coordinator.statusToast(), std::nullopt);
}

// The switch shows the system's word; the setting keeps the wish, also when the system refuses it.
TEST(AppCoordinator, LaunchAtLoginAsksTheSystemAndKeepsTheWish)
{
    for (const bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        CoordinatorWorld<RecordingMenuBarController> world(
            scenarioWith({ { "permissions", QJsonObject { { "loginItemRegisterFails", refused } } } }));
        QSignalSpy changes(&world.coordinator, &AppCoordinator::launchAtLoginChanged);
        world.coordinator.setLaunchAtLogin(true);
        EXPECT_TRUE(world.store.settings().launchAtLogin);
        EXPECT_EQ(world.coordinator.launchAtLogin(), !refused);
        EXPECT_EQ(changes.count(), refused ? 0 : 1);

        world.coordinator.setLaunchAtLogin(false);
        EXPECT_FALSE(world.store.settings().launchAtLogin);
        EXPECT_FALSE(world.coordinator.launchAtLogin());
    }
}

TEST(AppCoordinator, AWalkthroughLeftForARelaunchIsDoneAtOnceAndFinishedOnceByTheNextStart)
{
    CoordinatorWorld<RecordingMenuBarController> world;
    const QString key = AppCoordinator::finishOnboardingAfterRelaunchKey;
    EXPECT_FALSE(world.coordinator.takeOnboardingRelaunch());

    world.coordinator.finishOnboardingAfterRelaunch();
    EXPECT_TRUE(world.store.settings().hasCompletedOnboarding);
    // On disk already: the next instance may read it before this one has ended.
    QFile file(world.userDefaults.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(key.toUtf8() + "=true"));

    EXPECT_TRUE(world.coordinator.takeOnboardingRelaunch());
    EXPECT_FALSE(world.userDefaults.contains(key));
    EXPECT_FALSE(world.coordinator.takeOnboardingRelaunch());

    // Finishing the walkthrough leaves nothing for a relaunch.
    world.coordinator.finishOnboardingAfterRelaunch();
    world.coordinator.finishOnboarding();
    EXPECT_FALSE(world.coordinator.takeOnboardingRelaunch());
}

TEST(AppCoordinator, MarkingTheWalkthroughDoneSavesOnlyOnce)
{
    CoordinatorWorld<RecordingMenuBarController> world;
    QSignalSpy saves(&world.store, &ShelfStore::settingsChanged);
    world.coordinator.markOnboardingDone();
    world.coordinator.markOnboardingDone();
    EXPECT_TRUE(world.store.settings().hasCompletedOnboarding);
    EXPECT_EQ(saves.count(), 1);
}

namespace {

QStringList alwaysVisibleOrder(const ShelfStore& store)
{
    QStringList ids;
    for (const LiveMenuBarItem& item : store.items(Shelf::alwaysVisibleID, QString(), false))
        ids.append(item.id());
    return ids;
}

} // namespace

// A Command-drag of the user's in the menu bar, found by the next look at it, becomes the shelf's order
// and is not dragged back; the layout applied next asks for that order.
TEST_F(AppCoordinatorTest, TheUsersOrderInTheMenuBarBecomesTheShelfsOrder)
{
    controller.bar = { alpha.id(), beta.id() };
    start();
    controller.bar = { beta.id(), alpha.id() };
    coordinator.refresh();
    sim.clock.advance(1s);
    EXPECT_EQ(alwaysVisibleOrder(store), QStringList({ beta.id(), alpha.id() }));
    EXPECT_EQ(controller.calls, QStringList({ "discover" }));

    // Found by a sync, it is kept as well.
    controller.bar = { alpha.id(), beta.id() };
    coordinator.applyLayout();
    sim.clock.advance(1s);
    EXPECT_EQ(alwaysVisibleOrder(store), QStringList({ alpha.id(), beta.id() }));
    EXPECT_TRUE(controller.calls.last().startsWith(
        "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b "));
}

// A new order of the shelf is a new layout, applied at once or once the shelf closes. A menu bar that
// stayed as it was (an item that would not move) is not the user's doing, and does not undo the shelf's
// order.
TEST_F(AppCoordinatorTest, ANewShelfOrderIsAppliedAndABarThatDidNotFollowLeavesIt)
{
    controller.bar = { alpha.id(), beta.id() };
    start();
    store.arrangeShelf(Shelf::alwaysVisibleID, { beta.id(), alpha.id() });
    sim.clock.advance(1s);
    ASSERT_EQ(controller.calls.size(), 1);
    EXPECT_TRUE(controller.calls[0].startsWith(
        "apply nativeMacOS27 visible=com.example.beta::b,com.example.alpha::a1 "));

    coordinator.refresh();
    sim.clock.advance(1s);
    coordinator.applyLayout();
    sim.clock.advance(1s);
    EXPECT_EQ(alwaysVisibleOrder(store), QStringList({ beta.id(), alpha.id() }));

    controller.calls.clear();
    coordinator.setShelfOpen(true);
    store.arrangeShelf(Shelf::alwaysVisibleID, { alpha.id(), beta.id() });
    sim.clock.advance(1s);
    EXPECT_TRUE(controller.calls.isEmpty());
    EXPECT_TRUE(coordinator.pendingLayoutSync());
}

// While a sync arranges the menu bar, the order a look finds there is Tuckbay's own doing, however it
// differs; once the sync has ended, the bar as it left it is the order to compare with.
TEST_F(AppCoordinatorTest, AnOrderFoundWhileASyncArrangesTheBarIsNotTakenBack)
{
    controller.bar = { alpha.id(), beta.id() };
    start();
    controller.applyTakes = 2s;
    coordinator.applyLayout();
    sim.clock.advance(0.5s);
    controller.bar = { beta.id(), alpha.id() }; // halfway through its drags
    coordinator.refresh();
    sim.clock.advance(0.5s);
    EXPECT_EQ(alwaysVisibleOrder(store), QStringList({ alpha.id(), beta.id() }));

    sim.clock.advance(2s);
    coordinator.refresh();
    sim.clock.advance(1s);
    EXPECT_EQ(alwaysVisibleOrder(store), QStringList({ alpha.id(), beta.id() }));
}

// An item that comes into sight after the sync (a full bar made room) stands where it stood, which is no
// user's doing: it is arranged, once the shelf has closed, and the shelf's order stays.
TEST_F(AppCoordinatorTest, AnItemThatCameIntoSightOutOfOrderIsArranged)
{
    controller.bar = { alpha.id() };
    start();
    controller.bar = { beta.id(), alpha.id() };
    coordinator.setShelfOpen(true);
    coordinator.refresh();
    sim.clock.advance(1s);
    EXPECT_EQ(controller.calls, QStringList({ "discover" }));
    EXPECT_TRUE(coordinator.pendingLayoutSync());
    EXPECT_EQ(alwaysVisibleOrder(store), QStringList({ alpha.id(), beta.id() }));

    coordinator.setShelfOpen(false);
    coordinator.flushPendingLayoutSyncIfNeeded();
    sim.clock.advance(1s);
    ASSERT_EQ(controller.calls.size(), 2);
    EXPECT_TRUE(controller.calls[1].startsWith(
        "apply nativeMacOS27 visible=com.example.alpha::a1,com.example.beta::b "));
}

// The bar shows the layout, the items whose rules hold and, during a reveal, everything; never an Always
// Hidden item. Items shown for now are not arranged.
TEST_F(AppCoordinatorTest, RulesAndRevealsShowItemsForNowButNeverAnAlwaysHiddenOne)
{
    sim.platform.desktop().setBattery(BatteryState { 80, false });
    store.updateSettings([](AppSettings& settings) { settings.revealOnScroll = true; });
    start();
    coordinator.moveItem(beta.id(), Shelf::hiddenID);
    coordinator.setAlwaysHidden(alpha.id(), true);
    sim.clock.advance(1s);
    EXPECT_EQ(store.shelf(alpha.stableID).id, Shelf::hiddenID);

    ItemRule lowBattery;
    lowBattery.conditions
        = { RuleCondition { .kind = RuleConditionKind::batteryBelow, .batteryPercent = 50 } };
    ASSERT_TRUE(store.setItemRule(beta.id(), lowBattery));
    ASSERT_TRUE(store.setItemRule(alpha.id(), lowBattery));
    controller.calls.clear();
    sim.platform.desktop().setBattery(BatteryState { 40, true });
    sim.clock.advance(1s);
    // Alpha's rule holds too, but Always Hidden wins.
    ASSERT_FALSE(controller.calls.isEmpty());
    EXPECT_TRUE(controller.calls.last().contains("forNow=com.example.beta::b hidden=com.example.alpha::a1"))
        << controller.calls.last().toStdString();

    controller.calls.clear();
    sim.platform.desktop().setBattery(BatteryState { 80, false });
    sim.clock.advance(1s);
    ASSERT_EQ(controller.calls.size(), 1);
    EXPECT_TRUE(controller.calls[0].contains("visible= hidden=com.example.alpha::a1,com.example.beta::b"))
        << controller.calls[0].toStdString();

    // A scroll on an empty part of the bar reveals every item but the Always Hidden one, until the pointer
    // has been away for the hide delay.
    controller.calls.clear();
    pointerPlace = MenuBarPlace::empty;
    sim.platform.hidEvents().scroll({ 400, 10 }, -1);
    sim.clock.advance(1s);
    ASSERT_TRUE(reveal.isRevealing());
    EXPECT_TRUE(controller.calls.last().contains("forNow=com.example.beta::b hidden=com.example.alpha::a1"))
        << controller.calls.last().toStdString();
    pointerPlace = MenuBarPlace::outside;
    sim.platform.hidEvents().movePointer({ 400, 300 });
    sim.clock.advance(3s);
    EXPECT_FALSE(reveal.isRevealing());
    EXPECT_TRUE(controller.calls.last().contains("visible= hidden=com.example.alpha::a1,com.example.beta::b"))
        << controller.calls.last().toStdString();
}
