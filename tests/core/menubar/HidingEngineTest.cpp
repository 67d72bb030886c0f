#include "core/async/DetachedTask.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/menubar/MenuBarHidingEngine.h"
#include "core/models/RawValueEnum.h"
#include "core/platform/StatusBar.h"
#include "core/platform/StatusItemFrame.h"
#include "support/SimFixture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// A 1512-point display whose app menus reach x = 760, as with a wide frontmost application: a barrier of
// 0.55 × 1512 points pushes whatever sits left of it under the menus.
QByteArray desktop(const QString& variant = "objectParams",
    const QString& bundlePath = "/Applications/Tuckbay.app", const QString& moreApps = QString())
{
    return QStringLiteral(R"({
  "displays": [{"width": 1512, "height": 982, "menuBarHeight": 37, "scale": 2}],
  "appMenuWidth": 760,
  "os": {"menuBarClientCore": "%1"},
  "tuckbay": {"bundlePath": "%2"},
  "apps": [
    {"pid": 401, "bundleIdentifier": "com.example.anvil", "name": "Anvil", "items": [{"identifier": "a", "width": 24}]},
    {"pid": 402, "bundleIdentifier": "com.example.beacon", "name": "Beacon", "items": [{"identifier": "b", "width": 24}]},
    {"pid": 403, "bundleIdentifier": "com.example.cobalt", "name": "Cobalt", "items": [{"identifier": "c", "width": 30}]},
    {"pid": 404, "bundleIdentifier": "com.example.dynamo", "name": "Dynamo", "items": [{"identifier": "d", "width": 24}]},
    {"pid": 405, "bundleIdentifier": "com.example.ember", "name": "Ember", "items": [{"identifier": "e", "width": 24}]},
    {"pid": 500, "bundleIdentifier": "com.apple.controlcenter", "name": "Control Centre", "system": true,
     "items": [{"identifier": "wifi", "width": 24}, {"identifier": "clock", "width": 80, "pinned": true}]}%3
  ],
  "menuBarOrder": ["com.example.anvil::a", "com.example.beacon::b", "com.example.cobalt::c",
                   "com.example.dynamo::d", "com.example.ember::e"]
})")
        .arg(variant, bundlePath, moreApps)
        .toUtf8();
}

const QSet<QString> visible { "com.example.beacon::b", "com.example.dynamo::d" };
const QSet<QString> hidden { "com.example.anvil::a", "com.example.cobalt::c", "com.example.ember::e",
    "com.apple.controlcenter::wifi", "com.apple.controlcenter::clock" };

class HidingEngineTest : public testing::Test {
protected:
    explicit HidingEngineTest(const QByteArray& scenario = desktop())
        : fixture(scenario)
    {
        // Tuckbay's own status item exists before the engine acts, as in the application.
        trigger = ports().statusBar.statusItemWithLength(26);
        trigger->setAutosaveName("com.kestrel.tuckbay.trigger");
        engine = std::make_unique<MenuBarHidingEngine>(ports());
    }

    PlatformPorts ports() { return fixture.platform.ports(); }

    // What discovery reports now: every application item in the menu bar, with its element.
    QList<LiveMenuBarItem> liveItems()
    {
        MenuBarDiscoveryService discovery(
            ports().accessibility, ports().permissions, ports().workspace, ports().screens);
        return discovery.discoverLiveItems(true);
    }

    std::optional<QRectF> triggerFrame() const
    {
        return statusItemFrame(*trigger, fixture.platform.ports().screens);
    }

    bool shown(const QString& id) const { return fixture.item(id)["shown"].toBool(); }

    // A layout that asks for no order of its own: the visible items in the order they stand in now.
    void apply(MenuBarHidingStrategy strategy, const QSet<QString>& visibleIDs = visible,
        const QSet<QString>& hiddenIDs = hidden, std::chrono::seconds within = 2s,
        const QSet<QString>& extraAllowedBundleIDs = {})
    {
        QStringList asTheyStand = fixture.order();
        asTheyStand.removeIf([&](const QString& id) { return !visibleIDs.contains(id); });
        applyInOrder(strategy, asTheyStand, hiddenIDs, within, extraAllowedBundleIDs);
    }

    void applyInOrder(MenuBarHidingStrategy strategy, const QStringList& visibleIDs,
        const QSet<QString>& hiddenIDs = hidden, std::chrono::seconds within = 2s,
        const QSet<QString>& extraAllowedBundleIDs = {})
    {
        bool done = false;
        startDetached([&]() -> QCoro::Task<> {
            const BarLayout layout { visibleIDs, {}, hiddenIDs };
            co_await engine->applyVisibility(
                layout, liveItems(), strategy, [this] { return triggerFrame(); }, extraAllowedBundleIDs);
            done = true;
        });
        fixture.clock.advance(within);
        ASSERT_TRUE(done);
    }

    // Clicks the item's tile: reveals it, presses it, and reports what the press saw.
    bool revealAndPress(const QString& bundleID, const QString& id, MenuBarHidingStrategy strategy)
    {
        std::optional<bool> result;
        // Named, not a temporary: the compiler destroys temporaries in a co_await expression twice.
        const std::function<QCoro::Task<bool>()> press
            = [this, id]() -> QCoro::Task<bool> { co_return shown(id); };
        startDetached([&]() -> QCoro::Task<> {
            result = co_await engine->withTemporarilyRevealedItem(bundleID, strategy, true, press);
        });
        fixture.clock.advance(1s);
        return result.value_or(false);
    }

    int drags() const { return int(fixture.eventsOfType("mouse").size()); }
    int commandDrags() const
    {
        const QJsonArray events = fixture.eventsOfType("mouse");
        return int(std::ranges::count_if(events, [](const QJsonValue& event) {
            return event["kind"] == "leftDown" && event["command"].toBool();
        }));
    }

    // Every item shown or not as the layout says; system items cannot be hidden.
    void expectLayout(const QSet<QString>& visibleIDs, const QSet<QString>& hiddenIDs) const
    {
        for (const QString& id : visibleIDs)
            EXPECT_TRUE(shown(id)) << qPrintable(id) << " should be shown";
        for (const QString& id : hiddenIDs) {
            if (!id.startsWith("com.apple."))
                EXPECT_FALSE(shown(id)) << qPrintable(id) << " should be hidden";
        }
    }

    SimFixture fixture;
    std::unique_ptr<StatusItem> trigger;
    std::unique_ptr<MenuBarHidingEngine> engine;
};

class HidingEngineOutsideApplications : public HidingEngineTest {
protected:
    HidingEngineOutsideApplications()
        : HidingEngineTest(desktop("objectParams", "/Users/sam/Downloads/Tuckbay.app"))
    {
    }
};

// Beside the others, an application without a bundle identifier, and one that is not running.
class HidingEngineWithUnbundledApplication : public HidingEngineTest {
protected:
    HidingEngineWithUnbundledApplication()
        : HidingEngineTest(desktop("objectParams", "/Applications/Tuckbay.app", R"(,
    {"pid": 406, "bundleIdentifier": null, "name": "Nameless", "items": [{"identifier": "n", "width": 24}]},
    {"pid": 407, "bundleIdentifier": "com.example.gone", "name": "Gone", "running": false,
     "items": [{"identifier": "g", "width": 24}]})"))
    {
    }

    QJsonArray lastAllowlist() const { return fixture.eventsOfType("allowlist").last()["bundles"].toArray(); }
};

// Thirty applications of one 24-point item each on a display with a notch over [668, 844): Tuckbay's own
// items come in at the left end, out of sight, and most items must cross the notch to their side.
QByteArray crowdedNotchedDesktop()
{
    QJsonArray apps;
    for (int a = 0; a < 30; ++a)
        apps.append(QJsonObject { { "pid", 600 + a },
            { "bundleIdentifier", QStringLiteral("com.example.app%1").arg(a) },
            { "items", QJsonArray { QJsonObject { { "identifier", "i" }, { "width", 24 } } } } });
    return QJsonDocument(
        QJsonObject { { "displays",
                          QJsonArray { QJsonObject { { "width", 1512 }, { "menuBarHeight", 37 },
                              { "notch", QJsonObject { { "x", 668 }, { "width", 176 } } } } } },
            { "appMenuWidth", 400 }, { "apps", apps } })
        .toJson();
}

class CrowdedNotchedHidingEngineTest : public HidingEngineTest {
protected:
    CrowdedNotchedHidingEngineTest()
        : HidingEngineTest(crowdedNotchedDesktop())
    {
    }
};

} // namespace

TEST_F(HidingEngineWithUnbundledApplication, TheAllowlistHoldsOnlyRealBundlesAndNamesTheItemsItCannotKeep)
{
    const QString nameless = "pid.Nameless::n";
    QSignalSpy changes(engine.get(), &MenuBarHidingEngine::itemsOutsideAllowlistChanged);
    QSignalSpy messages(engine.get(), &HidingStatus::statusMessageChanged);
    apply(MenuBarHidingStrategy::nativeMacOS27, visible + QSet<QString> { nameless }, hidden, 2s,
        { "com.example.ember", "com.example.gone" });

    const QJsonArray allowed = lastAllowlist();
    EXPECT_TRUE(allowed.contains("com.example.beacon"));
    EXPECT_TRUE(allowed.contains("com.example.ember")) << "an extra running application is allowed";
    EXPECT_FALSE(allowed.contains("com.example.gone")) << "only running applications are allowed";
    for (const QJsonValue& bundle : allowed)
        EXPECT_FALSE(bundle.toString().startsWith("pid.")) << qPrintable(bundle.toString());
    EXPECT_TRUE(shown("com.example.ember::e"));
    EXPECT_FALSE(shown(nameless));
    EXPECT_EQ(engine->itemsOutsideAllowlist(), QSet<QString> { nameless });
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(engine->statusSummary(),
        "Active — 3 Always Visible app(s) shown in menu bar. Can't stay in the menu bar with native hiding "
        "(no bundle identifier): Nameless");
    // The system's own word stays as it said it.
    EXPECT_EQ(engine->statusMessage(), "Active — 3 Always Visible app(s) shown in menu bar");
    EXPECT_GE(messages.size(), 1);

    // A reveal cannot let it through either, and does not try.
    revealAndPress("pid.Nameless", nameless, MenuBarHidingStrategy::nativeMacOS27);
    for (const QJsonValue& bundle : lastAllowlist())
        EXPECT_FALSE(bundle.toString().startsWith("pid.")) << qPrintable(bundle.toString());

    // With nothing hidden it is back, and nothing is reported.
    apply(MenuBarHidingStrategy::nativeMacOS27, visible + hidden + QSet<QString> { nameless }, {});
    EXPECT_TRUE(shown(nameless));
    EXPECT_TRUE(engine->itemsOutsideAllowlist().isEmpty());
    EXPECT_EQ(engine->statusSummary(), "Inactive — all menu bar items visible");
}

// An item out of sight cannot be grabbed, and a drop near the notch may land beyond it: every hidden item
// still ends left of the barrier and every visible one right of it.
TEST_F(CrowdedNotchedHidingEngineTest, TheBarrierSortsACrowdedNotchedBarAroundIt)
{
    QSet<QString> visibleIDs;
    QSet<QString> hiddenIDs;
    for (int a = 0; a < 30; ++a)
        (a % 2 ? visibleIDs : hiddenIDs).insert(QStringLiteral("com.example.app%1::i").arg(a));
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier, visibleIDs, hiddenIDs, 20s);

    const double barrier = fixture.item("tuckbay::barrier")["x"].toDouble();
    for (const QString& id : hiddenIDs) {
        EXPECT_LT(fixture.item(id)["x"].toDouble(), barrier) << qPrintable(id);
        EXPECT_FALSE(shown(id)) << qPrintable(id);
    }
    for (const QString& id : visibleIDs)
        EXPECT_GT(fixture.item(id)["x"].toDouble(), barrier) << qPrintable(id);
}

TEST_F(HidingEngineTest, SpacerBarrierPushesExactlyTheHiddenItemsOut)
{
    engine->configureBarrierItem();
    ASSERT_TRUE(shown("com.example.ember::e"));
    fixture.platform.desktop().warpCursor({ 700, 500 });
    apply(MenuBarHidingStrategy::spacerBarrier);
    EXPECT_EQ(fixture.platform.desktop().cursor(), QPointF(700, 500));

    for (const char* id : { "com.example.anvil::a", "com.example.cobalt::c", "com.example.ember::e" })
        EXPECT_FALSE(shown(id)) << id;
    for (const QString& id : visible)
        EXPECT_TRUE(shown(id)) << qPrintable(id);
    EXPECT_TRUE(shown("tuckbay::trigger"));
    EXPECT_TRUE(shown("com.apple.controlcenter::clock"));
    EXPECT_EQ(engine->statusSummary(), "Spacer barrier expanded");
    EXPECT_EQ(fixture.item("tuckbay::barrier")["width"].toDouble(), 1512 * 0.55);

    const int afterFirst = drags();
    apply(MenuBarHidingStrategy::spacerBarrier);
    EXPECT_EQ(drags(), afterFirst);

    // A changed layout rearranges again.
    apply(MenuBarHidingStrategy::spacerBarrier, visible + QSet<QString> { "com.example.ember::e" },
        hidden - QSet<QString> { "com.example.ember::e" });
    EXPECT_GT(drags(), afterFirst);
}

TEST_F(HidingEngineTest, SpacerWithNothingHiddenKeepsTheBarrierCollapsed)
{
    apply(MenuBarHidingStrategy::spacerBarrier, visible + hidden, {});
    EXPECT_EQ(drags(), 0);
    EXPECT_EQ(fixture.item("tuckbay::barrier")["width"].toDouble(), 0);
    EXPECT_EQ(engine->statusSummary(), "Spacer barrier idle");
    for (const char* id : { "com.example.anvil::a", "com.example.ember::e" })
        EXPECT_TRUE(shown(id)) << id;
}

TEST_F(HidingEngineTest, NativeStrategyShowsOnlyAlwaysVisibleApplicationsAndTuckbay)
{
    apply(MenuBarHidingStrategy::nativeMacOS27);
    EXPECT_TRUE(shown("com.example.beacon::b"));
    EXPECT_TRUE(shown("com.example.dynamo::d"));
    EXPECT_TRUE(shown("tuckbay::trigger"));
    for (const char* id : { "com.example.anvil::a", "com.example.cobalt::c", "com.example.ember::e" })
        EXPECT_FALSE(shown(id)) << id;
    EXPECT_EQ(engine->statusSummary(), "Active — 2 Always Visible app(s) shown in menu bar");
    EXPECT_EQ(drags(), 0);

    // Nothing hidden: the allowlist is cleared and everything comes back.
    apply(MenuBarHidingStrategy::nativeMacOS27, visible + hidden, {});
    EXPECT_TRUE(shown("com.example.anvil::a"));
    EXPECT_EQ(engine->statusSummary(), "Inactive — all menu bar items visible");
}

TEST_F(HidingEngineTest, NativeRevealShowsTheItemAndHidesItAgainSixSecondsLater)
{
    apply(MenuBarHidingStrategy::nativeMacOS27);
    EXPECT_TRUE(
        revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::nativeMacOS27));
    fixture.clock.advance(4.5s);
    EXPECT_TRUE(shown("com.example.cobalt::c"));
    fixture.clock.advance(1s);
    EXPECT_FALSE(shown("com.example.cobalt::c"));
}

TEST_F(HidingEngineTest, ASecondRevealCancelsTheFirstRestore)
{
    apply(MenuBarHidingStrategy::nativeMacOS27);
    revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::nativeMacOS27);
    fixture.clock.advance(3s);
    revealAndPress("com.example.ember", "com.example.ember::e", MenuBarHidingStrategy::nativeMacOS27);
    // The first restore would have fallen due here and hidden the second item again.
    fixture.clock.advance(2.5s);
    EXPECT_TRUE(shown("com.example.ember::e"));
    fixture.clock.advance(3s);
    EXPECT_FALSE(shown("com.example.ember::e"));
}

TEST_F(HidingEngineTest, SpacerRevealCollapsesTheBarrierForFourSeconds)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier);
    ASSERT_FALSE(shown("com.example.cobalt::c"));
    EXPECT_TRUE(
        revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::spacerBarrier));
    fixture.clock.advance(2.5s);
    EXPECT_TRUE(shown("com.example.cobalt::c"));
    fixture.clock.advance(1s);
    EXPECT_FALSE(shown("com.example.cobalt::c"));
    EXPECT_EQ(engine->statusSummary(), "Spacer barrier expanded");
}

TEST_F(HidingEngineTest, RevealWithNothingToRevealRunsAtOnce)
{
    const struct {
        MenuBarHidingStrategy strategy;
    } cases[] = { { MenuBarHidingStrategy::spacerBarrier }, { MenuBarHidingStrategy::catalogOnly } };
    for (const auto& c : cases) {
        std::optional<bool> result;
        const std::function<QCoro::Task<bool>()> press = []() -> QCoro::Task<bool> { co_return true; };
        startDetached([&]() -> QCoro::Task<> {
            result
                = co_await engine->withTemporarilyRevealedItem("com.example.cobalt", c.strategy, true, press);
        });
        // No pause: the action ran before any virtual time passed.
        EXPECT_EQ(result, true);
    }
}

TEST_F(HidingEngineTest, TearDownRemovesTheBarrierAndTheAllowlist)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::nativeMacOS27);
    revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::nativeMacOS27);
    engine->tearDown();
    EXPECT_TRUE(fixture.item("tuckbay::barrier").isEmpty());
    fixture.settle();
    EXPECT_TRUE(shown("com.example.anvil::a"));
    fixture.clock.advance(10s);
    EXPECT_TRUE(shown("com.example.cobalt::c")); // the cancelled restore did not hide it again
}

TEST_F(HidingEngineTest, ExpandedBarrierLengthFollowsTheScreenWidth)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier);
    EXPECT_DOUBLE_EQ(fixture.item("tuckbay::barrier")["width"].toDouble(), 831.6);
    apply(MenuBarHidingStrategy::catalogOnly);
    EXPECT_EQ(fixture.item("tuckbay::barrier")["width"].toDouble(), 0);
    EXPECT_EQ(engine->statusSummary(), "Catalog Only (hiding disabled)");
}

TEST_F(HidingEngineOutsideApplications, NativeHidingPausesAndTuckbayStaysShown)
{
    EXPECT_TRUE(engine->requiresMoveToApplications());
    apply(MenuBarHidingStrategy::nativeMacOS27);
    EXPECT_EQ(engine->statusSummary(),
        "Paused — install Tuckbay.app in /Applications so macOS 27 keeps its icon visible");
    EXPECT_TRUE(shown("tuckbay::trigger"));
    EXPECT_TRUE(shown("com.example.anvil::a"));
}

TEST_F(HidingEngineTest, EverySpacerApplyEndsWithTheMenuBarAsTheLayoutSays)
{
    const QString a = "com.example.anvil::a", b = "com.example.beacon::b", c = "com.example.cobalt::c",
                  d = "com.example.dynamo::d", e = "com.example.ember::e";
    const struct {
        const char* what;
        QSet<QString> visible;
        QSet<QString> hidden;
    } layouts[] = {
        { "first layout", { b, d }, { a, c, e } },
        { "one hidden item pinned back while others stay hidden", { b, d, e }, { a, c } },
        { "items crossing both ways in one apply", { c, d, e }, { a, b } },
        { "nothing hidden", { a, b, c, d, e }, {} },
        { "everything hidden again", {}, { a, b, c, d, e } },
        { "the first layout again", { b, d }, { a, c, e } },
    };
    engine->configureBarrierItem();
    fixture.platform.desktop().warpCursor({ 700, 500 });
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        apply(MenuBarHidingStrategy::spacerBarrier, layout.visible, layout.hidden);
        expectLayout(layout.visible, layout.hidden);
        EXPECT_EQ(fixture.platform.desktop().cursor(), QPointF(700, 500));
        EXPECT_EQ(engine->statusSummary(),
            layout.hidden.isEmpty() ? "Spacer barrier idle" : "Spacer barrier expanded");
    }
}

TEST_F(HidingEngineTest, ALayoutTheUserDisturbedIsPutRightByTheSameApply)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier);
    // The user Command-drags a visible item onto the app menus: it lands left of the barrier, out of
    // sight.
    const QJsonObject beacon = fixture.item("com.example.beacon::b");
    fixture.commandDrag({ beacon["x"].toDouble() + 4, 10 }, { 300, 10 });
    ASSERT_FALSE(shown("com.example.beacon::b"));

    apply(MenuBarHidingStrategy::spacerBarrier);
    expectLayout(visible, hidden);
}

TEST_F(HidingEngineTest, ARevealWithinAnEarlierOnesRestoreTimeStillEndsHidden)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier);
    revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::spacerBarrier);
    // The first reveal collapsed the barrier; the second finds it collapsed and takes over the restore.
    EXPECT_TRUE(
        revealAndPress("com.example.ember", "com.example.ember::e", MenuBarHidingStrategy::spacerBarrier));
    fixture.clock.advance(4s);
    expectLayout(visible, hidden);
    EXPECT_EQ(engine->statusSummary(), "Spacer barrier expanded");
}

TEST_F(HidingEngineTest, LeavingTheBarrierDuringARevealKeepsItCollapsed)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier);
    revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::spacerBarrier);
    apply(MenuBarHidingStrategy::catalogOnly);
    fixture.clock.advance(5s);
    EXPECT_EQ(fixture.item("tuckbay::barrier")["width"].toDouble(), 0);
    expectLayout(visible + hidden, {});
    EXPECT_EQ(engine->statusSummary(), "Catalog Only (hiding disabled)");
}

// The restore returns to what the latest apply asked: here the revealed item was pinned meanwhile.
TEST_F(HidingEngineTest, ANativeRestoreKeepsWhatAnApplyDuringTheRevealAllowed)
{
    apply(MenuBarHidingStrategy::nativeMacOS27);
    revealAndPress("com.example.cobalt", "com.example.cobalt::c", MenuBarHidingStrategy::nativeMacOS27);
    const QSet<QString> pinned { "com.example.cobalt::c" };
    apply(MenuBarHidingStrategy::nativeMacOS27, visible + pinned, hidden - pinned);
    fixture.clock.advance(6s);
    expectLayout(visible + pinned, hidden - pinned);
}

// The settings window shows the summary and follows it by this signal alone.
TEST_F(HidingEngineTest, TheStatusSummarySignalsEachChangeOfItsTextAndNothingElse)
{
    engine->configureBarrierItem();
    QStringList told;
    QObject::connect(
        engine.get(), &MenuBarHidingEngine::statusSummaryChanged, [&] { told << engine->statusSummary(); });

    apply(MenuBarHidingStrategy::spacerBarrier);
    apply(MenuBarHidingStrategy::spacerBarrier);
    apply(MenuBarHidingStrategy::catalogOnly);
    apply(MenuBarHidingStrategy::nativeMacOS27);
    engine->tearDown();
    // Each step an apply or a tear-down passes through, once; the repeated apply changes nothing.
    EXPECT_EQ(told,
        QStringList({ "Spacer barrier idle", "Spacer barrier expanded", "Catalog Only (hiding disabled)",
            "Inactive — all menu bar items visible", "Active — 2 Always Visible app(s) shown in menu bar",
            "Inactive — all menu bar items visible" }));
}

namespace {

// The visible items the menu bar shows, left to right.
QStringList shownInOrder(const SimFixture& fixture, const QStringList& ids)
{
    QStringList order;
    for (const QString& id : fixture.order()) {
        if (ids.contains(id) && fixture.item(id)["shown"].toBool())
            order.append(id);
    }
    return order;
}

class HidingEngineOrderTest : public HidingEngineTest,
                              public testing::WithParamInterface<MenuBarHidingStrategy> { };

} // namespace

// Whether the strategy hides the others or not, the visible items come to stand in the shelf's order, and
// a second apply finds them there and drags nothing.
TEST_P(HidingEngineOrderTest, TheVisibleItemsStandInTheShelfsOrder)
{
    const QStringList order { "com.example.ember::e", "com.example.beacon::b", "com.example.dynamo::d" };
    const QSet<QString> hiddenIDs = hidden - QSet<QString>(order.cbegin(), order.cend());
    fixture.platform.desktop().warpCursor({ 700, 500 });
    applyInOrder(GetParam(), order, hiddenIDs, 5s);

    EXPECT_EQ(shownInOrder(fixture, order), order);
    if (GetParam() != MenuBarHidingStrategy::catalogOnly)
        expectLayout({ order.cbegin(), order.cend() }, hiddenIDs);
    EXPECT_EQ(fixture.platform.desktop().cursor(), QPointF(700, 500));
    EXPECT_TRUE(engine->itemsOutOfOrder().isEmpty());

    const int afterFirst = commandDrags();
    applyInOrder(GetParam(), order, hiddenIDs, 5s);
    EXPECT_EQ(commandDrags(), afterFirst);

    // The last one first: one item moves, once.
    const QStringList rotated { "com.example.dynamo::d", "com.example.ember::e", "com.example.beacon::b" };
    applyInOrder(GetParam(), rotated, hiddenIDs, 5s);
    EXPECT_EQ(shownInOrder(fixture, order), rotated);
    EXPECT_EQ(commandDrags(), afterFirst + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStrategy, HidingEngineOrderTest,
    testing::Values(MenuBarHidingStrategy::nativeMacOS27, MenuBarHidingStrategy::spacerBarrier,
        MenuBarHidingStrategy::catalogOnly),
    [](const testing::TestParamInfo<MenuBarHidingStrategy>& info) {
        return rawValue(info.param).toStdString();
    });

namespace {

// Beside the others, an application whose item the system keeps where it is, as it does its clock.
class HidingEngineWithFixedItem : public HidingEngineTest {
protected:
    HidingEngineWithFixedItem()
        : HidingEngineTest(desktop("objectParams", "/Applications/Tuckbay.app", R"(,
    {"pid": 408, "bundleIdentifier": "com.example.fixed", "name": "Fixed",
     "items": [{"identifier": "f", "width": 24, "pinned": true}]})"))
    {
    }
};

} // namespace

// The fixed item stands right of the others and is asked to stand first: two tries, then it is left
// where it is and reported, and the others are put in order around it. Every apply tries it again.
TEST_F(HidingEngineWithFixedItem, AnItemThatWillNotMoveIsLeftAndReported)
{
    const QStringList order { "com.example.fixed::f", "com.example.dynamo::d", "com.example.beacon::b" };
    const QSet<QString> everything = visible + hidden + QSet<QString> { "com.example.fixed::f" };
    const QSet<QString> hiddenIDs = everything - QSet<QString>(order.cbegin(), order.cend());
    applyInOrder(MenuBarHidingStrategy::nativeMacOS27, order, hiddenIDs, 5s);

    EXPECT_EQ(shownInOrder(fixture, order),
        QStringList({ "com.example.dynamo::d", "com.example.beacon::b", "com.example.fixed::f" }));
    EXPECT_EQ(engine->itemsOutOfOrder(), QSet<QString> { "com.example.fixed::f" });
    EXPECT_TRUE(
        engine->statusSummary().endsWith(". Won't move to its place in the Always Visible order: Fixed"))
        << qPrintable(engine->statusSummary());
    EXPECT_EQ(commandDrags(), 3); // two tries of the fixed item, one move of another

    const int afterFirst = commandDrags();
    applyInOrder(MenuBarHidingStrategy::nativeMacOS27, order, hiddenIDs, 5s);
    EXPECT_EQ(commandDrags(), afterFirst + 2);

    // Asked for an order it can keep, it reports nothing.
    applyInOrder(MenuBarHidingStrategy::nativeMacOS27,
        { "com.example.dynamo::d", "com.example.beacon::b", "com.example.fixed::f" }, hiddenIDs, 5s);
    EXPECT_TRUE(engine->itemsOutOfOrder().isEmpty());
}

// Items the barrier pushed out come back into sight only once the window server shows it collapsed: they
// are put in order then, not left where they stood.
TEST_F(HidingEngineTest, ItemsTheCollapsedBarrierBringsBackAreArranged)
{
    engine->configureBarrierItem();
    apply(MenuBarHidingStrategy::spacerBarrier);
    ASSERT_FALSE(shown("com.example.anvil::a"));

    const QStringList order { "com.example.beacon::b", "com.example.dynamo::d", "com.example.anvil::a",
        "com.example.cobalt::c", "com.example.ember::e" };
    applyInOrder(MenuBarHidingStrategy::spacerBarrier, order, {}, 5s);
    EXPECT_EQ(shownInOrder(fixture, order), order);
}
