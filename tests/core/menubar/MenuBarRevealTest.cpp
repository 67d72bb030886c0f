/*
 * Checks when hidden menu bar items are revealed by hovering, clicking or scrolling, and when the
 * reveal ends. RevealFixture sends simulated pointer events through a watching HID port into
 * MenuBarReveal, which asks the fixture for the current settings and for the place of a point on
 * the bar. Time passes only when a test advances the simulated clock, so delays are tested to the
 * microsecond. The watcher records the monitors in place, which lets a test check that listening
 * stops when it is not needed.
 */
#include "core/menubar/MenuBarReveal.h"

#include "support/SimFixture.h"

#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The app menus up to x = 300, alpha::a at [944, 964), beta::b at [972, 992): the bar is empty from 300
// to 944, and in the gaps.
const QByteArray desktop = R"({
  "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "scale": 2}],
  "appMenuWidth": 300,
  "apps": [
    {"pid": 101, "bundleIdentifier": "com.example.alpha", "name": "Alpha", "items": [{"identifier": "a", "width": 20}]},
    {"pid": 102, "bundleIdentifier": "com.example.beta", "name": "Beta", "items": [{"identifier": "b", "width": 20}]}
  ]
})";

// The y values matter as well as x: the bar is 24 points high, so 12 and 3 lie on it and 300 lies
// far below. Two empty points allow a move that does not leave the empty part.
const QPointF empty(600, 12);
const QPointF alsoEmpty(700, 3);
const QPointF onItem(982, 12); // beta::b
const QPointF onMenus(100, 12);
const QPointF offBar(600, 300);

// The simulated desktop's HID events, naming the monitors installed now.
class WatchedHIDEvents final : public HIDEvents {
public:
    explicit WatchedHIDEvents(HIDEvents& hid)
        : m_hid(hid)
    {
    }

    // Sorted by kind, since the map is in token order, which depends on when each monitor was
    // added. A kind installed twice appears twice.
    QStringList installed() const
    {
        QStringList kinds;
        for (const auto& [token, kind] : m_installed)
            kinds.append(kind);
        kinds.sort();
        return kinds;
    }

    std::optional<QPointF> cursorLocation() override { return m_hid.cursorLocation(); }
    std::optional<MouseEvent> createMouseEvent(MouseEventType type, QPointF at, MouseButton button) override
    {
        return m_hid.createMouseEvent(type, at, button);
    }
    void post(const MouseEvent& event) override { m_hid.post(event); }
    void warpCursor(QPointF location) override { m_hid.warpCursor(location); }
    MouseMonitorToken addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)> handler) override
    {
        return watch("down", m_hid.addGlobalMouseDownMonitor(std::move(handler)));
    }
    MouseMonitorToken addGlobalMouseMovedMonitor(std::function<void(QPointF)> handler) override
    {
        return watch("moved", m_hid.addGlobalMouseMovedMonitor(std::move(handler)));
    }
    MouseMonitorToken addGlobalScrollMonitor(std::function<void(const ScrollEvent&)> handler) override
    {
        return watch("scroll", m_hid.addGlobalScrollMonitor(std::move(handler)));
    }
    bool isMenuBarMenuOpen() override { return m_hid.isMenuBarMenuOpen(); }
    MouseMonitorToken addMenuBarMenuMonitor(std::function<void(bool)> handler) override
    {
        return watch("menu", m_hid.addMenuBarMenuMonitor(std::move(handler)));
    }
    void removeMonitor(MouseMonitorToken token) override
    {
        // Erasing returns the number of entries removed, so 0 reveals a token that was already
        // removed or was not handed out here.
        EXPECT_EQ(m_installed.erase(token), 1u) << "a monitor removed twice";
        m_hid.removeMonitor(token);
    }

private:
    // Notes the kind under the token that the inner port has just returned, and passes the token
    // on unchanged so that it remains valid for removeMonitor().
    MouseMonitorToken watch(const QString& kind, MouseMonitorToken token)
    {
        m_installed[token] = kind;
        return token;
    }

    HIDEvents& m_hid;
    std::map<MouseMonitorToken, QString> m_installed;
};

// The base class is built first, so platform and clock exist when the members use them. Among the
// members, hid must come before reveal, which is constructed from it, and settings before reveal,
// whose callback reads them.
struct RevealFixture : SimFixture {
    explicit RevealFixture(AppSettings initial = {})
        : SimFixture(desktop)
        , settings(initial)
    {
        // Counts both directions: a reveal that starts and ends adds two.
        QObject::connect(&reveal, &MenuBarReveal::revealingChanged, [this] { ++changes; });
    }

    // Only items that the simulation shows take up room; a hidden one leaves its place empty. The
    // frames are read anew on each call, while the limits of the bar in space were read once, when
    // the fixture was built.
    MenuBarPlace placeAt(QPointF point) const
    {
        QList<QRectF> frames;
        for (const QJsonValue& item : platform.desktop().menuBarJson()) {
            if (item["shown"].toBool())
                frames.append(QRectF(item["x"].toDouble(), 0, item["width"].toDouble(), 24));
        }
        return space.placeAt(point, frames);
    }

    // The edit comes first, so that the settings callback already returns the new values when
    // reveal is told of the change.
    void change(const std::function<void(AppSettings&)>& edit)
    {
        edit(settings);
        reveal.settingsChanged();
    }

    void move(QPointF to) { platform.hidEvents().movePointer(to); }
    void wait(double seconds) { clock.advance(Clock::Seconds(seconds)); }
    bool revealing() const { return reveal.isRevealing(); }

    AppSettings settings;
    int changes = 0;
    MenuBarSpace space = MenuBarSpace::read(
        platform.ports().accessibility, platform.ports().workspace, platform.ports().screens);
    WatchedHIDEvents hid { platform.hidEvents() };
    MenuBarReveal reveal { hid, clock, [this] { return settings; },
        [this](QPointF point) { return placeAt(point); } };
};

// The other gestures keep their defaults, which are off, so a reveal in these tests can come only
// from hovering.
AppSettings withHover(double delay = 0.6)
{
    AppSettings settings;
    settings.revealOnHover = true;
    settings.revealHoverDelay = delay;
    return settings;
}

AppSettings withClick()
{
    AppSettings settings;
    settings.revealOnClick = true;
    return settings;
}

TEST(MenuBarRevealTest, ThePlaceOfAPointOnTheBar)
{
    // The menus end at 300 and the camera housing spans 600 to 700. The cases show that a range
    // includes its start and excludes its end: x = 944 belongs to the item and 964 does not, and y
    // = 24 or x = 1000 is already outside.
    const MenuBarSpace space(QRectF(0, 0, 1000, 24), 300, { 600, 700 });
    const QList<QRectF> items { QRectF(944, 0, 20, 24), QRectF(972, 0, 20, 24) };
    const std::pair<QPointF, MenuBarPlace> cases[] = {
        { { 500, 12 }, MenuBarPlace::empty },
        { { 300, 0 }, MenuBarPlace::empty }, // where the menus end
        { { 299.5, 12 }, MenuBarPlace::occupied }, // the menus
        { { 650, 12 }, MenuBarPlace::occupied }, // the camera housing
        { { 944, 23.9 }, MenuBarPlace::occupied },
        { { 964, 12 }, MenuBarPlace::empty }, // where alpha::a ends
        { { 999, 12 }, MenuBarPlace::empty },
        { { 500, 24 }, MenuBarPlace::outside },
        { { 500, -1 }, MenuBarPlace::outside },
        { { 1000, 12 }, MenuBarPlace::outside },
        { { -1, 12 }, MenuBarPlace::outside },
    };
    for (const auto& [point, place] : cases)
        EXPECT_EQ(space.placeAt(point, items), place) << point.x() << "," << point.y();
    EXPECT_EQ(MenuBarSpace().placeAt({ 500, 12 }, {}), MenuBarPlace::outside) << "no screen known";
}

TEST(MenuBarRevealTest, ThePointerRestingOnAnEmptyPartRevealsAfterTheDelay)
{
    RevealFixture f(withHover(0.6));
    f.move(empty);
    f.wait(0.3);
    f.move(alsoEmpty); // moves within the empty parts keep the wait going
    // Makes 0.599999 s since the pointer arrived. Had the second move restarted the wait, the
    // reveal would come at 0.9 s and not with the next microsecond.
    f.wait(0.299999);
    EXPECT_FALSE(f.revealing());
    f.wait(0.000001);
    EXPECT_TRUE(f.revealing());
    EXPECT_EQ(f.changes, 1);
}

TEST(MenuBarRevealTest, WithNoHoverDelayThePointerRevealsAsItArrives)
{
    RevealFixture f(withHover(0));
    f.move(offBar);
    EXPECT_FALSE(f.revealing());
    // The clock is not advanced: a delay of 0 must reveal within the move itself.
    f.move(empty);
    EXPECT_TRUE(f.revealing());
}

TEST(MenuBarRevealTest, LeavingTheEmptyPartCancelsTheWait)
{
    for (const QPointF elsewhere : { onItem, onMenus, offBar }) {
        SCOPED_TRACE(testing::PrintToString(elsewhere));
        RevealFixture f(withHover(0.6));
        f.move(empty);
        f.wait(0.5);
        f.move(elsewhere);
        // One second after the first arrival, well past 0.6 s, so a wait that had survived the
        // pointer's leaving would have ended in a reveal by now.
        f.wait(0.5);
        EXPECT_FALSE(f.revealing());
        f.move(empty); // a new wait
        f.wait(0.599999);
        EXPECT_FALSE(f.revealing());
        f.wait(0.000001);
        EXPECT_TRUE(f.revealing());
    }
}

// The pointer may go where no monitor hears it (Tuckbay's own status item): where it is when a delay ends
// decides.
TEST(MenuBarRevealTest, WhereThePointerIsWhenADelayEndsDecides)
{
    AppSettings settings = withHover(0.6);
    settings.revealOnClick = true;
    RevealFixture f(settings);
    f.move(empty);
    // Warping places the cursor without a move event, so the wait is not cancelled. It runs out at
    // 0.6 s and finds the pointer on an item.
    f.platform.hidEvents().warpCursor(onItem);
    f.wait(1);
    EXPECT_FALSE(f.revealing()) << "the rest did not end on an empty part";

    f.click(empty);
    f.move(offBar);
    // The same for the hide delay: it started with the move off the bar and ends at 1.5 s, when
    // the pointer is over the bar again.
    f.platform.hidEvents().warpCursor(onItem);
    f.wait(2);
    EXPECT_TRUE(f.revealing()) << "the pointer is back on the bar";
}

TEST(MenuBarRevealTest, AClickOrAScrollOnAnEmptyPartRevealsAtOnce)
{
    struct Case {
        const char* name;
        bool onClick;
        bool onScroll;
        std::function<void(SimFixture&)> gesture;
        bool reveals;
    };
    const auto click = [](QPointF at, MouseButton button = MouseButton::left) {
        return [at, button](SimFixture& f) { f.click(at, button); };
    };
    const auto scroll = [](QPointF at, double deltaY) {
        return [at, deltaY](SimFixture& f) { f.platform.hidEvents().scroll(at, deltaY); };
    };
    // Each gesture is tried with its own setting on and with only the other one on. For scrolling
    // the sign of deltaY does not matter, but a value of 0, a purely sideways scroll, does not
    // count.
    const Case cases[] = {
        { "click", true, false, click(empty), true },
        { "click at the bar's bottom edge", true, false, click({ 600, 23.5 }), true },
        { "click with the gesture off", false, true, click(empty), false },
        { "right click", true, false, click(empty, MouseButton::right), false },
        { "click on an item", true, false, click(onItem), false },
        { "click on the menus", true, false, click(onMenus), false },
        { "click below the bar", true, false, click(offBar), false },
        { "scroll down", false, true, scroll(empty, -1), true },
        { "scroll up", false, true, scroll(empty, 0.5), true },
        { "sideways scroll", false, true, scroll(empty, 0), false },
        { "scroll with the gesture off", true, false, scroll(empty, -1), false },
        { "scroll on an item", false, true, scroll(onItem, -1), false },
        { "scroll below the bar", false, true, scroll(offBar, -1), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings settings;
        settings.revealOnClick = c.onClick;
        settings.revealOnScroll = c.onScroll;
        RevealFixture f(settings);
        // No time passes after the gesture, so the reveal has to be immediate. One change also
        // means that it was announced once.
        c.gesture(f);
        EXPECT_EQ(f.revealing(), c.reveals);
        EXPECT_EQ(f.changes, c.reveals ? 1 : 0);
    }
}

TEST(MenuBarRevealTest, TheRevealEndsTheHideDelayAfterThePointerLeftTheBar)
{
    RevealFixture f(withClick());
    f.click(empty);
    f.move(offBar);
    // The default hide delay is 1.5 s, counted from the move off the bar and not from the click.
    f.wait(1.499999);
    EXPECT_TRUE(f.revealing());
    f.wait(0.000001);
    EXPECT_FALSE(f.revealing());
    EXPECT_EQ(f.changes, 2);
}

TEST(MenuBarRevealTest, ComingBackToTheBarInTimeKeepsTheReveal)
{
    RevealFixture f(withClick());
    f.click(empty);
    f.move(offBar);
    f.wait(1);
    // Starting a reveal needs an empty part, but keeping one does not. The 5 s that follow exceed
    // the hide delay, so the earlier countdown must be gone; leaving again starts a full 1.5 s.
    f.move(onItem); // anywhere on the bar
    f.wait(5);
    EXPECT_TRUE(f.revealing());
    f.move(offBar);
    f.wait(1.499999);
    EXPECT_TRUE(f.revealing());
    f.wait(0.000001);
    EXPECT_FALSE(f.revealing());
}

TEST(MenuBarRevealTest, AMenuOpenWhenTheTimeComesHoldsTheRevealUntilItCloses)
{
    RevealFixture f(withClick());
    f.click(empty);
    f.click(onItem); // a revealed item's menu opens
    f.move(offBar); // into the menu
    f.wait(10);
    EXPECT_TRUE(f.revealing());
    // The delay ran out long ago while the menu was open, so closing it ends the reveal at once,
    // without a second delay.
    f.platform.desktop().closeMenu();
    EXPECT_FALSE(f.revealing());

    // Closed with the pointer back on the bar, the reveal goes on until the pointer leaves again.
    f.click(empty);
    f.click(onItem);
    f.move(offBar);
    f.wait(2);
    // Must come before the menu closes: the pointer's place is looked up at that moment, and no
    // move event has announced it.
    f.platform.hidEvents().warpCursor(alsoEmpty); // back where no move was heard
    f.platform.desktop().closeMenu();
    EXPECT_TRUE(f.revealing());
    f.move(offBar);
    f.wait(1.5);
    EXPECT_FALSE(f.revealing());
}

TEST(MenuBarRevealTest, AMenuThatClosedBeforeTheTimeCameHoldsNothing)
{
    RevealFixture f(withClick());
    f.click(empty);
    f.click(onItem);
    f.move(offBar);
    // With the 0.5 s below this makes exactly 1.5 s, so the menu's closing in between neither ends
    // the reveal early nor restarts the delay.
    f.wait(1);
    f.platform.desktop().closeMenu();
    EXPECT_TRUE(f.revealing());
    f.wait(0.5);
    EXPECT_FALSE(f.revealing());
}

TEST(MenuBarRevealTest, EndRevealEndsItAtOnce)
{
    RevealFixture f(withHover(0.6));
    f.move(empty);
    f.wait(0.6);
    ASSERT_TRUE(f.revealing());
    f.reveal.endReveal();
    EXPECT_FALSE(f.revealing());
    // A second call changes nothing and sends no signal: the two changes are the start and the one
    // end.
    f.reveal.endReveal();
    EXPECT_EQ(f.changes, 2);
    f.wait(5);
    EXPECT_FALSE(f.revealing()) << "resting on reveals again only after a move";
    f.move(alsoEmpty);
    f.wait(0.6);
    EXPECT_TRUE(f.revealing());
}

// With every gesture off nothing listens, so nothing wakes; each gesture listens only for its own events.
TEST(MenuBarRevealTest, OnlyTheMonitorsTheGesturesNeedAreInstalled)
{
    // Default settings, with the three gestures off.
    RevealFixture f;
    EXPECT_EQ(f.hid.installed(), QStringList());
    f.move(empty);
    f.click(empty);
    f.platform.hidEvents().scroll(empty, -1);
    EXPECT_FALSE(f.revealing());

    f.change([](AppSettings& s) { s.revealOnHover = s.revealOnClick = s.revealOnScroll = true; });
    EXPECT_EQ(f.hid.installed(), QStringList({ "down", "moved", "scroll" }));
    f.change([](AppSettings& s) { s.revealOnHover = s.revealOnScroll = false; });
    EXPECT_EQ(f.hid.installed(), QStringList({ "down" }));

    f.click(empty); // during a reveal, only what sees it end
    EXPECT_EQ(f.hid.installed(), QStringList({ "moved" }));
    f.click(onItem);
    f.move(offBar);
    // The menu monitor appears only now, when the delay has run out and the open menu holds the
    // reveal; the check before it shows that during the reveal "moved" was enough.
    f.wait(1.5);
    EXPECT_EQ(f.hid.installed(), QStringList({ "menu", "moved" }));
    f.platform.desktop().closeMenu();
    EXPECT_FALSE(f.revealing());
    // After the reveal the set returns to what the settings ask for, which is clicks alone.
    EXPECT_EQ(f.hid.installed(), QStringList({ "down" }));

    f.change([](AppSettings& s) { s.revealOnClick = false; });
    EXPECT_EQ(f.hid.installed(), QStringList());
}

TEST(MenuBarRevealTest, TurningHoverOffEndsTheWaitForARest)
{
    RevealFixture f(withHover(0.6));
    f.move(empty);
    f.wait(0.3);
    f.change([](AppSettings& s) { s.revealOnHover = false; });
    // Turned back on while the pointer still rests on an empty part. The wait was dropped at 0.3 s
    // and no new move starts another, so a further second reveals nothing.
    f.change([](AppSettings& s) { s.revealOnHover = true; });
    f.wait(1);
    EXPECT_FALSE(f.revealing());
}

} // namespace
