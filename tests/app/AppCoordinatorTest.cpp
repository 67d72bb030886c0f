#include "app/AppCoordinator.h"

#include "core/models/RawValueEnum.h"
#include "support/CoordinatorWorld.h"
#include "support/FixedHidingStatus.h"
#include "support/LiveItems.h"

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

QString sortedList(const QSet<QString>& ids)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    sorted.sort();
    return sorted.join(',');
}

// The engine as the coordinator sees it: every call is written down, discovery answers what the test
// says, and clicks succeed or fail as told.
class FakeMenuBarController final : public MenuBarControllerProtocol {
public:
    explicit FakeMenuBarController(Clock& clock)
        : m_clock(clock)
    {
    }

    QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool) override
    {
        calls << "discover";
        co_return discovered;
    }
    QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) override
    {
        co_return items;
    }
    std::optional<QImage> cachedIcon(const QString&) const override { return std::nullopt; }
    QCoro::Task<bool> triggerItem(LiveMenuBarItem item, bool) override
    {
        calls << "trigger " + item.id();
        co_return triggers;
    }
    QCoro::Task<bool> triggerHiddenItem(
        LiveMenuBarItem item, bool, MenuBarHidingStrategy strategy, bool hasHiddenItems) override
    {
        calls << QStringLiteral("triggerHidden %1 %2 hasHidden=%3")
                     .arg(item.id(), rawValue(strategy))
                     .arg(hasHiddenItems);
        co_return triggers;
    }
    QCoro::Task<bool> applyVisibility(QStringList visibleIDs, QSet<QString> hiddenIDs, QList<LiveMenuBarItem>,
        MenuBarHidingStrategy strategy, TriggerFrameSource, QSet<QString> extraAllowedBundleIDs) override
    {
        calls << QStringLiteral("apply %1 visible=%2 hidden=%3 extra=%4")
                     .arg(rawValue(strategy), visibleIDs.join(','), sortedList(hiddenIDs),
                         sortedList(extraAllowedBundleIDs));
        co_await m_clock.sleep(applyTakes);
        co_return std::exchange(endsAllowlist, false);
    }
    QSet<QString> itemsThatCannotStay() const override { return cannotStay; }
    // The menu bar's order is what the test says it is.
    QStringList barOrder(const QStringList& ids, const QList<LiveMenuBarItem>&) const override
    {
        QStringList order = bar;
        order.removeIf([&](const QString& id) { return !ids.contains(id); });
        return order;
    }
    QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource) override { co_return triggerPlace; }
    void configureBarrierItem() override { calls << "configureBarrier"; }
    void tearDownHiding() override { calls << "tearDown"; }
    QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool) override { co_return {}; }
    const HidingStatus& hidingStatus() const override { return fixedHidingStatus; }
    FixedHidingStatus fixedHidingStatus;

    QStringList calls;
    QList<LiveMenuBarItem> discovered;
    bool triggers = true;
    QSet<QString> cannotStay;
    QStringList bar;
    // The next apply ends an allowlist.
    bool endsAllowlist = false;
    TriggerPlace triggerPlace = TriggerPlace::inSight;
    // How long an apply arranges the menu bar for.
    Clock::Seconds applyTakes = 0s;

private:
    Clock& m_clock;
};

const LiveMenuBarItem alpha = onlineItem(101, "com.example.alpha", "a1");
const LiveMenuBarItem beta = onlineItem(102, "com.example.beta", "b");
const LiveMenuBarItem late = onlineItem(105, "com.example.late", "l");

// The coordinator over the fake engine, on the standard simulated desktop's workspace and clock.
class AppCoordinatorTest : public testing::Test, protected CoordinatorWorld<FakeMenuBarController> {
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

// A new order of the shelf is a new layout, applied at once or once the shelf closes. A menu bar that stayed
// as it was (an item that would not move) is not the user's doing, and does not undo the shelf's order.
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
