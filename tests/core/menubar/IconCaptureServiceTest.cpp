/*
 * Runs the icon capture service against a simulated desktop and compares the icons it hands out
 * with the pixels the simulation draws. CaptureFixture discovers items, passes them through
 * enrichIcons and renders the same menu bar strip by a separate path as the expected result. A
 * recorder sits between the service and the simulated capture, so tests can count screenshots and
 * read the last request. Calls on one fixture share an icon cache: an earlier capture fills it,
 * and later calls fall back on it when a frame can't be cut.
 */
#include "core/menubar/IconCaptureService.h"

#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/platform/ScreenCapture.h"
#include "core/platform/Screens.h"
#include "support/Pixels.h"
#include "support/QtPrinters.h"
#include "support/SimFixture.h"

#include <QCoroTask>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;
using tuckbay::test::pixelsNear;

namespace {

// Three items in three colours on a 1000-point main display at scale 2 with a 24-point menu bar, and a
// second display to its right.
const QByteArray desktop = R"({
  "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "scale": 2},
               {"width": 800, "height": 600, "menuBarHeight": 24, "scale": 2}],
  "appMenuWidth": 600,
  "apps": [
    {"pid": 1, "bundleIdentifier": "com.example.red", "name": "Red",
     "items": [{"identifier": "r", "color": "#FF0000", "width": 24}]},
    {"pid": 2, "bundleIdentifier": "com.example.green", "name": "Green",
     "items": [{"identifier": "g", "color": "#00FF00", "width": 30}]},
    {"pid": 3, "bundleIdentifier": "com.example.blue", "name": "Blue",
     "items": [{"identifier": "b", "color": "#0000FF", "width": 20}]}
  ]
})";

// Counts the screenshots taken and keeps the last configuration asked for.
class RecordingScreenCapture final : public ScreenCapture {
public:
    explicit RecordingScreenCapture(ScreenCapture& inner)
        : m_inner(inner)
    {
    }

    quint32 mainDisplayID() override { return m_inner.mainDisplayID(); }
    QCoro::Task<std::optional<ShareableContent>> shareableContent(ShareableContentFilter filter) override
    {
        co_return co_await m_inner.shareableContent(filter);
    }
    QCoro::Task<std::optional<QImage>> captureImage(CaptureConfiguration configuration) override
    {
        // Counted before the inner call is awaited, so a capture that returns nothing still counts
        // as a screenshot asked for.
        ++captures;
        lastConfiguration = configuration;
        co_return co_await m_inner.captureImage(configuration);
    }

    int captures = 0;
    std::optional<CaptureConfiguration> lastConfiguration;

private:
    ScreenCapture& m_inner;
};

class NoMainScreen final : public Screens {
public:
    std::optional<Screen> mainScreen() override { return std::nullopt; }
    QList<Screen> screens() override { return {}; }
};

struct CaptureFixture {
    // A null screens pointer selects the simulated platform's own screens. A replacement is passed
    // on by reference, so the caller has to declare it before the fixture to keep it alive longer.
    explicit CaptureFixture(const QByteArray& scenario = desktop, Screens* screens = nullptr)
        : sim(scenario)
        , capture(ports().permissions, recorder, screens ? *screens : ports().screens)
    {
    }

    PlatformPorts ports() { return sim.platform.ports(); }

    QList<LiveMenuBarItem> discovered() { return discovery.discoverLiveItems(false); }

    QList<LiveMenuBarItem> enrich(const QList<LiveMenuBarItem>& items)
    {
        return QCoro::waitFor(capture.enrichIcons(items));
    }

    // The menu bar strip as the simulated display draws it, captured independently of the service.
    QImage strip(double points, double scale)
    {
        const double width = sim.scenario.displays.front().width;
        // Calls the simulated capture directly and not through the recorder, so reading the
        // expected pixels doesn't change the screenshot count.
        return *sim.platform.screenCapture().render(
            { 1, QRectF(0, 0, width, points), int(width * scale), int(points * scale), false, false });
    }

    // Members are built in the order declared here, whatever the initialiser list says: ports()
    // reads sim, and capture is given recorder, so both have to come before the members that use
    // them.
    SimFixture sim;
    MenuBarDiscoveryService discovery { ports().accessibility, ports().permissions, ports().workspace,
        ports().screens };
    RecordingScreenCapture recorder { ports().screenCapture };
    IconCaptureService capture;
};

// Converts both images to one format first, since QImage's comparison treats images of different
// formats as different. The device pixel ratio isn't compared, which is why tests check
// deviceIndependentSize separately.
bool samePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// An 8 by 8 magenta image matches no item of the desktop in colour or size, so finding it in a
// result shows that the icon came in with the item and was not cut from the screen.
QImage marker()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    return image;
}

// Compares each icon with the part of the strip under its item's frame. Red at x = 902, 24 points
// wide, is read from pixel 1804 with a width of 48; the height is 48 as well, for the item's 24
// points, not the strip's 56 pixels.
TEST(IconCaptureServiceTest, EachIconHasExactlyThePixelsTheMenuBarDrewForItsItem)
{
    CaptureFixture fixture;
    const QList<LiveMenuBarItem> items = fixture.enrich(fixture.discovered());
    // A 24-point menu bar is captured as the 28-point minimum strip, at the display's scale of 2.
    const QImage strip = fixture.strip(28, 2);

    const std::map<QString, QColor> colours { { "com.example.red::r", Qt::red },
        { "com.example.green::g", Qt::green }, { "com.example.blue::b", Qt::blue } };
    ASSERT_EQ(items.size(), 3);
    for (const LiveMenuBarItem& item : items) {
        SCOPED_TRACE(item.id().toStdString());
        ASSERT_TRUE(item.icon);
        const QRectF& f = item.frame;
        EXPECT_TRUE(samePixels(*item.icon, strip.copy(QRect(int(f.x() * 2), 0, int(f.width() * 2), 48))));
        EXPECT_EQ(item.icon->deviceIndependentSize(), f.size());
        // The equality checks both directions: the item's own colour has to be there and its
        // neighbours' colours must not be, which would catch a cut shifted onto the next item.
        for (const auto& [id, colour] : colours)
            EXPECT_EQ(pixelsNear(*item.icon, item.icon->rect(), colour) > 20, id == item.id());
        EXPECT_TRUE(samePixels(*fixture.capture.cachedIcon(item.id()), *item.icon));
    }
}

// Returns a reference into the list, so the list must be kept in a variable for as long as the
// result is used. A missing id throws, which ends the test as failed, because there is no item to
// refer to.
const LiveMenuBarItem& withID(const QList<LiveMenuBarItem>& items, const QString& id)
{
    const auto found
        = std::ranges::find_if(items, [&](const LiveMenuBarItem& item) { return item.id() == id; });
    if (found == items.end())
        throw std::runtime_error("no item " + id.toStdString());
    return *found;
}

TEST(IconCaptureServiceTest, OnlyShownItemsAreCutAndAnItemThatGoesUnderTheAppMenusKeepsItsIcon)
{
    // Wide [494, 894) starts under the app menus, so it is not shown; red, green and blue are.
    CaptureFixture fixture(R"({
      "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "scale": 2}],
      "appMenuWidth": 600,
      "apps": [
        {"pid": 4, "bundleIdentifier": "com.example.wide", "items": [{"identifier": "w", "width": 400}]},
        {"pid": 1, "bundleIdentifier": "com.example.red", "items": [{"identifier": "r", "color": "#FF0000"}]},
        {"pid": 2, "bundleIdentifier": "com.example.green",
         "items": [{"identifier": "g", "color": "#00FF00", "width": 30}]},
        {"pid": 3, "bundleIdentifier": "com.example.blue", "items": [{"identifier": "b", "color": "#0000FF", "width": 20}]}
      ]
    })");
    const QList<LiveMenuBarItem> before = fixture.enrich(fixture.discovered());
    ASSERT_EQ(before.size(), 4);
    EXPECT_FALSE(withID(before, "com.example.wide::w").icon);
    EXPECT_FALSE(fixture.capture.cachedIcon("com.example.wide::w"));
    const LiveMenuBarItem& green = withID(before, "com.example.green::g");
    ASSERT_TRUE(green.icon);
    EXPECT_GT(pixelsNear(*green.icon, green.icon->rect(), Qt::green), 20);

    // Dropped left of every shown item, green goes to the left end: [494, 524), under the app menus.
    fixture.sim.commandDrag({ 949, 12 }, { 700, 12 });
    // The items are discovered anew, so green's icon has to come from the cache filled by the
    // first call. With 8 points between items, Wide now takes [532, 932) and red moves from 902 to
    // 940, where it is cut again.
    const QList<LiveMenuBarItem> after = fixture.enrich(fixture.discovered());
    ASSERT_EQ(withID(after, "com.example.green::g").frame, QRectF(494, 0, 30, 24));
    EXPECT_TRUE(samePixels(*withID(after, "com.example.green::g").icon, *green.icon));
    EXPECT_TRUE(samePixels(*fixture.capture.cachedIcon("com.example.green::g"), *green.icon));
    EXPECT_FALSE(withID(after, "com.example.wide::w").icon);
    const LiveMenuBarItem& red = withID(after, "com.example.red::r");
    ASSERT_EQ(red.frame, QRectF(940, 0, 24, 24));
    ASSERT_TRUE(red.icon);
    EXPECT_GT(pixelsNear(*red.icon, red.icon->rect(), Qt::red), 20);
}

struct ScaleCase {
    const char* name;
    double scale;
    double itemWidth; // the only item ends 8 points from the right edge of a 130-point display
    QRect pixels; // where its icon is cut from
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes, so
// it must stay in the namespace of ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class IconCaptureScaleTest : public testing::TestWithParam<ScaleCase> { };

TEST_P(IconCaptureScaleTest, TheCutOutIsTheItemsFrameAtTheDisplayScaleRoundedOutToWholePixels)
{
    const ScaleCase& c = GetParam();
    CaptureFixture fixture(QStringLiteral(R"({"displays": [{"width": 130, "menuBarHeight": 24, "scale": %1}],
        "appMenuWidth": 40, "apps": [{"pid": 1, "bundleIdentifier": "com.example.one",
        "items": [{"identifier": "one", "width": %2}]}]})")
                               .arg(c.scale)
                               .arg(c.itemWidth)
                               .toUtf8());
    const QList<LiveMenuBarItem> items = fixture.enrich(fixture.discovered());
    ASSERT_EQ(items.size(), 1);
    ASSERT_TRUE(items[0].icon);
    EXPECT_EQ(items[0].icon->size(), c.pixels.size());
    EXPECT_TRUE(samePixels(*items[0].icon, fixture.strip(28, c.scale).copy(c.pixels)));
    // The icon must still report the item's width in points. In the 1.5 case that makes its pixel
    // ratio 32 / 21, about 1.52, and not the display's 1.5, because rounding outward added half a
    // pixel.
    EXPECT_DOUBLE_EQ(items[0].icon->deviceIndependentSize().width(), c.itemWidth);
}

INSTANTIATE_TEST_SUITE_P(IconCaptureServiceTest, IconCaptureScaleTest,
    testing::Values(ScaleCase { "retina", 2, 22, QRect(200, 0, 44, 48) }, // the item at x = 100
        ScaleCase { "oneAndAHalf", 1.5, 21, QRect(151, 0, 32, 36) }, // x = 101: from 151.5 to 183 pixels
        ScaleCase { "standard", 1, 22, QRect(100, 0, 22, 24) }),
    [](const auto& info) { return info.param.name; });

TEST(IconCaptureServiceTest, WithoutScreenRecordingItemsGetTheirCachedIconOrKeepTheirOwn)
{
    CaptureFixture fixture;
    const QList<LiveMenuBarItem> captured = fixture.enrich(fixture.discovered());
    // The permission is withdrawn after a first capture, so the cache is already filled when
    // screen recording stops being allowed.
    fixture.sim.platform.permissions().setGranted(PermissionKind::screenRecording, false);
    const int capturesBefore = fixture.recorder.captures;

    LiveMenuBarItem stranger = captured[0];
    stranger.stableID = { stranger.stableID.bundleIdentifier(), "never-captured" };
    stranger.icon = marker();
    const QList<LiveMenuBarItem> items = fixture.enrich({ captured[1], stranger });

    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(samePixels(*items[0].icon, *captured[1].icon));
    EXPECT_TRUE(samePixels(*items[1].icon, marker()));
    EXPECT_EQ(fixture.recorder.captures, capturesBefore);
}

struct OutsideCase {
    const char* name;
    QRectF frame;
};

void PrintTo(const OutsideCase& c, std::ostream* out)
{
    *out << c.name;
}

class IconCaptureOutsideTest : public testing::TestWithParam<OutsideCase> { };

// Both items get a refused frame and the marker as their icon; they differ in id alone. The known
// one must come back with its cached icon instead of the marker, so the cache wins over the icon
// passed in, and a refused frame must not overwrite the cache.
TEST_P(IconCaptureOutsideTest, AnItemOutsideTheStripKeepsItsCachedIconOrTheOneItCameWith)
{
    CaptureFixture fixture;
    const QList<LiveMenuBarItem> captured = fixture.enrich(fixture.discovered());
    LiveMenuBarItem known = captured[0];
    known.frame = GetParam().frame;
    known.icon = marker();
    LiveMenuBarItem stranger = known;
    stranger.stableID = { stranger.stableID.bundleIdentifier(), "never-captured" };

    const QList<LiveMenuBarItem> items = fixture.enrich({ known, stranger });
    EXPECT_TRUE(samePixels(*items[0].icon, *captured[0].icon));
    EXPECT_TRUE(samePixels(*items[1].icon, marker()));
    EXPECT_FALSE(fixture.capture.cachedIcon(stranger.id()));
}

// The second display starts at x = 1000, so 1010 lies outside the main one; 990 plus 24 ends at
// 1014, past the edge; 1e300 points can't be converted to an int pixel count; and green's window
// belongs to another process than red.
INSTANTIATE_TEST_SUITE_P(IconCaptureServiceTest, IconCaptureOutsideTest,
    testing::Values(OutsideCase { "pushedOffScreen", QRectF(-300, 0, 24, 24) },
        OutsideCase { "seventyPointsDown", QRectF(700, 70, 24, 24) },
        OutsideCase { "fivePointsWide", QRectF(700, 0, 5, 24) },
        OutsideCase { "onTheSecondDisplay", QRectF(1010, 0, 24, 24) },
        OutsideCase { "acrossTheRightEdge", QRectF(990, 0, 24, 24) },
        // Red's own window is [902, 926) by 24 points high; green's is [934, 964).
        OutsideCase { "absurdlyTall", QRectF(902, 0, 24, 1e300) },
        OutsideCase { "twoPointsPastItsWindow", QRectF(902, 0, 26, 24) },
        OutsideCase { "inAnotherApplicationsWindow", QRectF(934, 0, 30, 24) },
        OutsideCase { "offline", QRectF() }),
    [](const auto& info) { return info.param.name; });

// The frame spans [901.25, 926.75), three quarters of a point beyond red's window [902, 926) on
// both sides, and ends half a point below it. That is within the tolerance of one point, whereas
// the two points in the outside cases are not.
TEST(IconCaptureServiceTest, AFrameWithinAPointOfItsWindowIsStillCut)
{
    CaptureFixture fixture;
    LiveMenuBarItem red = fixture.discovered()[0];
    red.frame = QRectF(901.25, 0.5, 25.5, 24);
    const QList<LiveMenuBarItem> items = fixture.enrich({ red });
    ASSERT_TRUE(items[0].icon);
    EXPECT_GT(pixelsNear(*items[0].icon, items[0].icon->rect(), Qt::red), 20);
}

// The strip stops at 60 points, so an 80-point item at scale 1 yields a 24 by 60 icon rather than
// being refused for reaching below the strip.
TEST(IconCaptureServiceTest, AnItemTallerThanTheStripIsCutToTheStrip)
{
    CaptureFixture fixture(R"({"displays": [{"width": 1000, "menuBarHeight": 80, "scale": 1}],
        "apps": [{"pid": 1, "bundleIdentifier": "com.example.tall", "items": [{"identifier": "t"}]}]})");
    const QList<LiveMenuBarItem> items = fixture.enrich(fixture.discovered());
    ASSERT_EQ(items.size(), 1);
    ASSERT_EQ(items[0].frame.height(), 80);
    ASSERT_TRUE(items[0].icon);
    EXPECT_EQ(items[0].icon->size(), QSize(24, 60));
}

TEST(IconCaptureServiceTest, ANewerCaptureReplacesTheCachedIconUntilTheCacheIsCleared)
{
    CaptureFixture fixture;
    const QList<LiveMenuBarItem> captured = fixture.enrich(fixture.discovered());
    // Red, captured where green now sits, as if green's process drew it there.
    LiveMenuBarItem red = captured[0];
    // The pid has to change with the frame, since a frame inside another process's window is
    // refused. The icon is still stored under red's id, which doesn't depend on the pid.
    red.pid = captured[1].pid;
    red.frame = captured[1].frame;
    const QList<LiveMenuBarItem> items = fixture.enrich({ red });

    EXPECT_TRUE(samePixels(*items[0].icon, *captured[1].icon));
    EXPECT_TRUE(samePixels(*fixture.capture.cachedIcon(red.id()), *captured[1].icon));
    fixture.capture.clearCache();
    EXPECT_FALSE(fixture.capture.cachedIcon(red.id()));
}

// The screenshot is taken once per call, not once per item: three items raise the count from 1 to
// 2.
TEST(IconCaptureServiceTest, OneScreenshotPerCallEvenForNoItems)
{
    CaptureFixture fixture;
    EXPECT_TRUE(fixture.enrich({}).isEmpty());
    EXPECT_EQ(fixture.recorder.captures, 1);
    fixture.enrich(fixture.discovered());
    EXPECT_EQ(fixture.recorder.captures, 2);
}

struct StripCase {
    const char* name;
    double menuBarHeight;
    double scale;
    bool hasMainScreen;
    QSize pixels; // of the screenshot asked for, of a 1000-point display
    double points; // height of its source rectangle
};

void PrintTo(const StripCase& c, std::ostream* out)
{
    *out << c.name;
}

class IconCaptureStripTest : public testing::TestWithParam<StripCase> { };

TEST_P(IconCaptureStripTest, TheStripIsTheMenuBarWithinLimitsAtTheScreensScale)
{
    const StripCase& c = GetParam();
    NoMainScreen noScreen;
    CaptureFixture fixture(QStringLiteral(R"({"displays": [{"width": 1000, "menuBarHeight": %1, "scale": %2}],
        "apps": []})")
                               .arg(c.menuBarHeight)
                               .arg(c.scale)
                               .toUtf8(),
        c.hasMainScreen ? nullptr : &noScreen);
    fixture.enrich({});
    ASSERT_TRUE(fixture.recorder.lastConfiguration);
    const CaptureConfiguration& configuration = *fixture.recorder.lastConfiguration;
    EXPECT_EQ(configuration.displayID, 1u);
    EXPECT_EQ(configuration.sourceRect, QRectF(0, 0, 1000, c.points));
    EXPECT_EQ(QSize(configuration.width, configuration.height), c.pixels);
    EXPECT_FALSE(configuration.showsCursor);
    EXPECT_FALSE(configuration.scalesToFit);
}

// The height is kept between 28 and 60 points and then multiplied by the scale, with the fraction
// dropped: 37 at 1.25 gives 46.25, so 46. Without a main screen the strip is 38 points at scale 2,
// although the display itself has a scale of 1.
INSTANTIATE_TEST_SUITE_P(IconCaptureServiceTest, IconCaptureStripTest,
    testing::Values(StripCase { "raisedToTheMinimum", 24, 2, true, { 2000, 56 }, 28 },
        StripCase { "asTheMenuBar", 37, 2, true, { 2000, 74 }, 37 },
        StripCase { "limitedToTheMaximum", 80, 1, true, { 1000, 60 }, 60 },
        StripCase { "truncatedToWholePixels", 37, 1.25, true, { 1250, 46 }, 37 },
        StripCase { "withoutAMainScreen", 24, 1, false, { 2000, 76 }, 38 }),
    [](const auto& info) { return info.param.name; });

} // namespace
