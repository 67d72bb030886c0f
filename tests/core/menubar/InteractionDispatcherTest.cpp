/*
 * Sends items of a simulated menu bar through the interaction dispatcher and reads the
 * simulation's event log to see what happened. For a primary trigger the cases pin an order of
 * attempts: the accessibility press, then the show-menu action, then a real click at a place the
 * element confirms, and last activating the application. A secondary trigger starts at the click.
 * InteractionFixture looks an item up by pid, runs the trigger to completion and turns logged
 * events into strings, while the simulated clock records how long the calls blocked.
 */
#include "core/menubar/InteractionDispatcher.h"

#include "core/menubar/MenuBarDiscoveryService.h"
#include "sim/SimAXElement.h"
#include "support/QtPrinters.h"
#include "support/SimFixture.h"

#include <QCoroTask>
#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// Left to right: Far at x = -300 (pushed there by Wide), Wide, Zero (no width), Press [916, 936),
// ShowMenu [944, 964), Clicky [972, 992). Press takes both accessibility actions, ShowMenu only the
// second, Clicky neither.
const QByteArray desktop = R"({
  "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "scale": 2}],
  "appMenuWidth": 300,
  "apps": [
    {"pid": 101, "bundleIdentifier": "com.example.press", "name": "Press", "items": [{"identifier": "p", "width": 20}]},
    {"pid": 102, "bundleIdentifier": "com.example.showmenu", "name": "ShowMenu", "axActions": ["AXShowMenu"],
     "items": [{"identifier": "s", "width": 20}]},
    {"pid": 103, "bundleIdentifier": "com.example.clicky", "name": "Clicky", "axActions": [],
     "items": [{"identifier": "c", "width": 20}]},
    {"pid": 104, "bundleIdentifier": "com.example.far", "name": "Far", "items": [{"identifier": "f", "width": 20}]},
    {"pid": 105, "bundleIdentifier": "com.example.wide", "name": "Wide", "axActions": [],
     "items": [{"identifier": "w", "width": 1180}]},
    {"pid": 106, "bundleIdentifier": "com.example.zero", "name": "Zero", "axActions": [],
     "items": [{"identifier": "z", "width": 0}]},
    {"pid": 107, "bundleIdentifier": "com.example.hung", "name": "Hung", "axResponsive": false, "items": []},
    {"pid": 108, "bundleIdentifier": "com.example.gone", "name": "Gone", "running": false,
     "items": [{"identifier": "x"}]}
  ],
  "menuBarOrder": ["com.example.far::f", "com.example.wide::w", "com.example.zero::z", "com.example.press::p",
                   "com.example.showmenu::s", "com.example.clicky::c"]
})";

struct InteractionFixture {
    PlatformPorts ports() { return sim.platform.ports(); }

    // Expects one item for the pid. ASSERT can't be used in a function that returns a value, so a
    // wrong count is recorded as a failure, and value(0) returns a default item when the list is
    // empty instead of reading past its end.
    LiveMenuBarItem itemOf(qint32 pid)
    {
        const QList<LiveMenuBarItem> items = discovery.discoverLiveItemsOfApplication(pid);
        EXPECT_EQ(items.size(), 1);
        return items.value(0);
    }

    bool trigger(const LiveMenuBarItem& item, bool secondaryClick)
    {
        return QCoro::waitFor(dispatcher.trigger(item, secondaryClick));
    }

    // Keeps the order of the log and writes kind and position, for instance leftDown 982,12, so a
    // comparison also checks the order of press, release and warp.
    QStringList mouseEvents() const
    {
        QStringList events;
        for (const QJsonValue& event : sim.eventsOfType("mouse")) {
            const QJsonArray at = event["at"].toArray();
            events.append(QStringLiteral("%1 %2,%3")
                              .arg(event["kind"].toString())
                              .arg(at[0].toDouble())
                              .arg(at[1].toDouble()));
        }
        return events;
    }

    QStringList menusOpened() const
    {
        QStringList opened;
        for (const QJsonValue& event : sim.eventsOfType("menuOpened"))
            opened.append(
                QStringLiteral("%1 via %2 %3")
                    .arg(event["id"].toString(), event["via"].toString(), event["button"].toString()));
        return opened;
    }

    // Comes first because the members below are initialised from it, through ports() or directly.
    SimFixture sim { desktop };
    // Read while the fixture is built, before a trigger can move it, so tests can compare the
    // final position with the starting one.
    const QPointF cursor = sim.platform.desktop().cursor();
    MenuBarDiscoveryService discovery { ports().accessibility, ports().permissions, ports().workspace,
        ports().screens };
    InteractionDispatcher dispatcher { ports().accessibility, ports().hidEvents, ports().workspace,
        ports().screens, ports().clock };
};

struct TriggerCase {
    const char* name;
    qint32 pid;
    bool secondary;
    QString opened; // the menu event the simulated menu bar records
    QStringList mouse; // with the cursor's starting point at 500,350
};

void PrintTo(const TriggerCase& c, std::ostream* out)
{
    *out << c.name;
}

class TriggerTest : public testing::TestWithParam<TriggerCase> { };

TEST_P(TriggerTest, AShownItemOpensItsMenuAndTheCursorEndsWhereItWas)
{
    const TriggerCase& c = GetParam();
    InteractionFixture fixture;
    EXPECT_TRUE(fixture.trigger(fixture.itemOf(c.pid), c.secondary));
    EXPECT_EQ(fixture.menusOpened(), QStringList { c.opened });
    EXPECT_EQ(fixture.mouseEvents(), c.mouse);
    EXPECT_EQ(fixture.sim.platform.desktop().cursor(), fixture.cursor);
    // A real click blocks for 45 ms of simulated time, while an accessibility action adds none.
    EXPECT_EQ(fixture.sim.clock.blockedTime(), c.mouse.isEmpty() ? 0ms : 45ms);
    // Activation is the last resort, so a menu that opened must leave no such event.
    EXPECT_TRUE(fixture.sim.eventsOfType("appActivated").isEmpty());
}

// Clicks land on the middle of the frame: Clicky [972, 992) by 24 points gives 982,12 and Press
// [916, 936) gives 926,12. The closing warp puts the cursor back.
INSTANTIATE_TEST_SUITE_P(InteractionDispatcherTest, TriggerTest,
    testing::Values(TriggerCase { "pressed", 101, false, "com.example.press::p via AXPress left", {} },
        TriggerCase { "showsItsMenu", 102, false, "com.example.showmenu::s via AXShowMenu left", {} },
        TriggerCase { "clicked", 103, false, "com.example.clicky::c via click left",
            { "leftDown 982,12", "leftUp 982,12", "warp 500,350" } },
        // A secondary click is a real right click even where the element takes the press.
        TriggerCase { "rightClicked", 101, true, "com.example.press::p via click right",
            { "rightDown 926,12", "rightUp 926,12", "warp 500,350" } }),
    [](const auto& info) { return info.param.name; });

TEST(InteractionDispatcherTest, AnItemPushedOffScreenIsNotClickedButItsApplicationIsActivated)
{
    InteractionFixture fixture;
    const LiveMenuBarItem far = fixture.itemOf(104);
    ASSERT_EQ(far.frame.x(), -300);
    // True doesn't mean that a menu opened: here it stands for the application having been
    // activated.
    EXPECT_TRUE(fixture.trigger(far, false));
    EXPECT_TRUE(fixture.trigger(far, true));
    EXPECT_TRUE(fixture.mouseEvents().isEmpty());
    EXPECT_TRUE(fixture.menusOpened().isEmpty());
    const QJsonArray activated = fixture.sim.eventsOfType("appActivated");
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated[0]["pid"], 104);
}

// The app menus end at x = 300 and the notch spans [600, 700): Under [288, 588) starts below the menus and
// Notched [664, 704) reaches under the notch. A click at either would reach something else.
TEST(InteractionDispatcherTest, AnItemUnderTheAppMenusOrTheNotchIsNotClickedButItsApplicationIsActivated)
{
    // Items sit 8 points apart, counted from the right edge: Right [712, 992), Notched [664, 704),
    // Mid [596, 656), Under [288, 588). Under's middle, 438, is clear of the menus, yet no click
    // may follow, so the whole frame counts and not just the point to be clicked.
    SimFixture sim(R"({
      "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "notch": {"x": 600, "width": 100}}],
      "appMenuWidth": 300,
      "apps": [
        {"pid": 201, "bundleIdentifier": "com.example.under", "axActions": [], "items": [{"identifier": "u", "width": 300}]},
        {"pid": 202, "bundleIdentifier": "com.example.mid", "items": [{"identifier": "m", "width": 60}]},
        {"pid": 203, "bundleIdentifier": "com.example.notched", "axActions": [], "items": [{"identifier": "n", "width": 40}]},
        {"pid": 204, "bundleIdentifier": "com.example.right", "items": [{"identifier": "r", "width": 280}]}
      ]
    })");
    const PlatformPorts ports = sim.platform.ports();
    MenuBarDiscoveryService discovery { ports.accessibility, ports.permissions, ports.workspace,
        ports.screens };
    InteractionDispatcher dispatcher { ports.accessibility, ports.hidEvents, ports.workspace, ports.screens,
        ports.clock };
    // Neither item takes an accessibility action, so a click would be the next attempt.
    for (const qint32 pid : { 201, 203 }) {
        const LiveMenuBarItem item = discovery.discoverLiveItemsOfApplication(pid).value(0);
        ASSERT_GE(item.frame.x(), 0);
        EXPECT_TRUE(QCoro::waitFor(dispatcher.trigger(item, false)));
    }
    EXPECT_TRUE(sim.eventsOfType("mouse").isEmpty());
    EXPECT_TRUE(sim.eventsOfType("menuOpened").isEmpty());
    EXPECT_EQ(sim.eventsOfType("appActivated").size(), 2);
}

// A stored frame may since have gone to another item: only a place the item's element confirms is clicked.
TEST(InteractionDispatcherTest, AStoredFrameIsNeverClicked)
{
    InteractionFixture fixture;
    // Two ways for an element to confirm no place: Zero answers with a frame of no width, and the
    // other item's element no longer exists, so it gives no frame at all.
    LiveMenuBarItem zero = fixture.itemOf(106);
    ASSERT_EQ(zero.frame.width(), 0);
    LiveMenuBarItem unanswered = fixture.itemOf(105);
    unanswered.axElementBox = std::make_shared<const AXElementBox>(
        std::make_shared<SimAXElement>(SimAXElement::Kind::item, 105, 9999)); // an element that went away
    for (LiveMenuBarItem* item : { &zero, &unanswered }) {
        // Clicky would open its menu if the stored frame were used, so a wrong click would show up
        // in both logs.
        item->frame = fixture.itemOf(103).frame; // where Clicky is now
        EXPECT_TRUE(fixture.trigger(*item, false));
        EXPECT_TRUE(fixture.trigger(*item, true));
    }
    EXPECT_TRUE(fixture.menusOpened().isEmpty());
    EXPECT_TRUE(fixture.mouseEvents().isEmpty());
    // Two items, triggered once each way, end in four activations.
    EXPECT_EQ(fixture.sim.eventsOfType("appActivated").size(), 4);
}

struct OfflineCase {
    const char* name;
    qint32 pid;
    bool triggered;
};

void PrintTo(const OfflineCase& c, std::ostream* out)
{
    *out << c.name;
}

class OfflineTriggerTest : public testing::TestWithParam<OfflineCase> { };

// The identifier names an application that isn't running in all three cases; the pid alone changes
// the outcome. Process 103 is activated, while 108 isn't running and 0 names no process, so
// trigger returns false.
TEST_P(OfflineTriggerTest, AnItemWithoutElementOrFrameCanOnlyActivateARunningApplication)
{
    InteractionFixture fixture;
    LiveMenuBarItem offline;
    offline.stableID = { "com.example.gone", "x" };
    offline.pid = GetParam().pid;
    EXPECT_EQ(fixture.trigger(offline, false), GetParam().triggered);
    EXPECT_TRUE(fixture.mouseEvents().isEmpty());
    EXPECT_EQ(fixture.sim.eventsOfType("appActivated").size(), GetParam().triggered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(InteractionDispatcherTest, OfflineTriggerTest,
    testing::Values(OfflineCase { "applicationNotRunning", 108, false },
        OfflineCase { "noProcess", 0, false }, OfflineCase { "applicationRunning", 103, true }),
    [](const auto& info) { return info.param.name; });

TEST(InteractionDispatcherTest, AnApplicationThatDoesNotAnswerHoldsEachCallHalfASecondAtMost)
{
    InteractionFixture fixture;
    // The simulation lists no items for this process, so the item is assembled by hand with an
    // element that belongs to it.
    LiveMenuBarItem hung;
    hung.stableID = { "com.example.hung", "h" };
    hung.pid = 107;
    // Looks clickable, but it is a stored frame and must not be used when the element gives no
    // answer.
    hung.frame = QRectF(900, 0, 20, 24);
    hung.axElementBox
        = std::make_shared<const AXElementBox>(std::make_shared<SimAXElement>(SimAXElement::Kind::item, 107));

    // Press, show-menu and the two frame reads; no frame was read, so nothing is clicked.
    EXPECT_TRUE(fixture.trigger(hung, false));
    // Four calls, each given up after 500 ms, make 2000 ms.
    EXPECT_EQ(fixture.sim.clock.blockedTime(), 2000ms);
    // A secondary click reads the frame only, under the same limit.
    EXPECT_TRUE(fixture.trigger(hung, true));
    // The blocked time adds up over the fixture's life, so the second trigger accounts for the
    // difference: two frame reads of 500 ms.
    EXPECT_EQ(fixture.sim.clock.blockedTime(), 2000ms + 1000ms);
    EXPECT_TRUE(fixture.mouseEvents().isEmpty());
    EXPECT_EQ(fixture.sim.eventsOfType("appActivated").size(), 2);
}

} // namespace
