/*
 * Runs scenarios written as JSON through ScenarioRunner and checks what the simulated Mac reports
 * afterwards. A test reads JSON into a Scenario, builds a runner and calls prepare(), which also
 * puts any layout file on disk; runAll() then plays the steps. Results come from output(), with
 * its menu bar, snapshots, events, cursor and time, or from the runner's platform directly.
 * Monitors have to be added before runAll(), because the steps play inside that call. The
 * parameterised suite at the end runs one drag step per case against the standard scenario.
 */
#include "sim/ScenarioRunner.h"

#include "sim/ScenarioReader.h"
#include "support/QtPrinters.h"
#include "support/SimFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// Climbs two levels from the test data folder, which comes in as a macro. A file name added to
// this path needs its own leading slash.
const QString scenarios = QStringLiteral(TUCKBAY_TEST_DATA_DIR) + "/../../scenarios";

// A parse error is reported with EXPECT rather than ASSERT, because ASSERT can only return from a
// void function. The caller then gets an empty Scenario, so later failures in the same test may
// only follow from the first one.
Scenario scenarioFrom(const QByteArray& json)
{
    const ScenarioReader::Result result = ScenarioReader::read(json);
    EXPECT_TRUE(result.scenario) << result.error.toStdString();
    return result.scenario.value_or(Scenario {});
}

// The standard scenario's menu bar, left to right.
const QStringList standardOrder { "com.example.alpha::a1", "com.example.alpha::item-1", "com.example.beta::b",
    "com.example.mute::m", "com.apple.controlcenter::wifi", "com.apple.controlcenter::clock" };

// Keeps the order of the array, so comparing the result checks left-to-right position as well as
// which items are there. An entry without a string id becomes an empty string and is not dropped.
QStringList ids(const QJsonArray& menuBar)
{
    QStringList result;
    for (const QJsonValue& item : menuBar)
        result.append(item["id"].toString());
    return result;
}

TEST(ScenarioRunnerTest, ACommandDragShowsTheItemAtItsNewPlace)
{
    const ScenarioReader::Result read = ScenarioReader::readFile(scenarios + "/command-drag.json");
    ASSERT_TRUE(read.scenario) << read.error.toStdString();
    ScenarioRunner runner(*read.scenario);
    ASSERT_TRUE(runner.prepare()) << runner.error().toStdString();
    runner.runAll();
    const QJsonObject output = runner.output();

    // Exact comparison of doubles works here because 0.5 has an exact binary form, as do the
    // quarter-second sums in the next test.
    EXPECT_EQ(output["time"], 0.5);
    EXPECT_EQ(ids(output["snapshots"]["before"].toArray()),
        QStringList({ "com.example.cloudsync::sync", "net.jotwell.mac::quick-note",
            "com.apple.controlcenter::clock" }));
    EXPECT_EQ(ids(output["menuBar"].toArray()),
        QStringList({ "net.jotwell.mac::quick-note", "com.example.cloudsync::sync",
            "com.apple.controlcenter::clock" }));
    // Index 1 is the cloudsync item after the drag, so this checks its pixel-exact landing place
    // and not just its rank.
    EXPECT_EQ(output["menuBar"][1]["x"], 1388);
    EXPECT_EQ(output["cursor"], QJsonArray({ 1400, 18 }));
    const QJsonArray events = output["events"].toArray();
    // Has to stop the test on a mismatch, since the checks below index events 1 and 6. The halfway
    // point expected for event 1 is (1368 + 1405) / 2 = 1386.5.
    ASSERT_EQ(events.size(), 7);
    EXPECT_EQ(events[1]["at"], QJsonArray({ (1368 + 1405) / 2.0, 18 })); // dragged halfway first
    EXPECT_EQ(events[6]["type"], "menuOpened");
    EXPECT_EQ(events[6]["id"], "com.example.cloudsync::sync");
    EXPECT_EQ(events[6]["t"], 0.5);
}

TEST(ScenarioRunnerTest, StepsChangeTheWorldInOrder)
{
    // The application starts out not running, so its item can only come from the launch step. The
    // snapshot keeps the bar as it was between launch and quit, while the final bar is empty
    // because no other application is listed. The waits add up to 0.25 + 1 = 1.25 seconds.
    ScenarioRunner runner(scenarioFrom(R"({
      "appMenuWidth": 0,
      "permissions": {"accessibility": false},
      "apps": [{"pid": 5, "bundleIdentifier": "com.example.five", "running": false, "items": [{"identifier": "i"}]}],
      "steps": [{"launch": 5}, {"wait": 0.25}, {"snapshot": "launched"}, {"grant": "accessibility"},
                {"revoke": "screenRecording"}, {"quit": 5}, {"wait": 1}]})"));
    ASSERT_TRUE(runner.prepare());
    runner.runAll();
    const QJsonObject output = runner.output();
    EXPECT_EQ(ids(output["snapshots"]["launched"].toArray()), QStringList({ "com.example.five::i" }));
    EXPECT_TRUE(output["menuBar"].toArray().isEmpty());
    EXPECT_EQ(output["time"], 1.25);
    // Accessibility starts as refused and is granted by a step; screen recording is revoked by the
    // step after it. Both are read from the live platform, not from the JSON output.
    EXPECT_TRUE(runner.platform().permissions().isProcessTrusted());
    EXPECT_FALSE(runner.platform().permissions().preflightScreenCaptureAccess());
}

TEST(ScenarioRunnerTest, PointerStepsReachTheMonitorsAndCloseMenuClosesTheOpenMenu)
{
    Scenario scenario = readScenario(standardScenario);
    // Only the steps are taken from this second scenario. Its empty application list is dropped,
    // so the click still finds the standard scenario's items in the bar.
    scenario.steps = readScenario(R"({"apps": [], "steps": [{"movePointer": [500, 12]}, {"click": [850, 12]},
        {"scroll": [600, 3], "dy": -1.5}, {"closeMenu": true}, {"movePointer": [500, 400]}]})")
                         .steps;
    ScenarioRunner runner(scenario);
    ASSERT_TRUE(runner.prepare());
    HIDEvents& hid = runner.platform().hidEvents();
    // The three monitors append to one list, so the final comparison checks the order between
    // moves, scrolls and menu changes, which separate lists would lose.
    QStringList heard;
    hid.addGlobalMouseMovedMonitor(
        [&](QPointF at) { heard.append(QStringLiteral("move %1,%2").arg(at.x()).arg(at.y())); });
    hid.addGlobalScrollMonitor([&](const ScrollEvent& event) {
        heard.append(QStringLiteral("scroll %1,%2 %3")
                         .arg(event.location.x())
                         .arg(event.location.y())
                         .arg(event.deltaY));
    });
    hid.addMenuBarMenuMonitor([&](bool open) { heard.append(open ? "menu open" : "menu closed"); });
    runner.runAll();
    // The click adds "menu open" but no move entry, although it happens at a new position.
    // Scrolling leaves the menu open: "menu closed" comes only with the closeMenu step.
    EXPECT_EQ(heard,
        QStringList({ "move 500,12", "menu open", "scroll 600,3 -1.5", "menu closed", "move 500,400" }));
    EXPECT_EQ(runner.output()["cursor"], QJsonArray({ 500, 400 }));
}

TEST(ScenarioRunnerTest, SystemStepsChangeWhatTheMacReports)
{
    ScenarioRunner runner(scenarioFrom(R"({
      "apps": [{"pid": 5, "bundleIdentifier": "com.example.five"}],
      "battery": {"percent": 90, "onBattery": false},
      "networkInterfaces": [{"name": "en0"}, {"name": "utun3", "up": false}],
      "focus": {"modes": ["Work", "Sleep"]},
      "frontmostApp": 5,
      "steps": [{"setBattery": {"percent": 12, "onBattery": true}}, {"setNetworkInterface": "utun3", "up": true},
                {"setNetworkInterface": "en0", "up": false}, {"setFocus": "Sleep"}, {"activateApp": null}]})"));
    // The same reference is read before and after the run. The front application from the scenario
    // is already in place before prepare() is called.
    tuckbay::SystemState& system = runner.platform().ports().systemState;
    EXPECT_EQ(system.frontmostApplication(), (tuckbay::FrontmostApplication { 5, "com.example.five" }));
    ASSERT_TRUE(runner.prepare());
    runner.runAll();
    EXPECT_EQ(system.battery(), (tuckbay::BatteryState { 12, true }));
    // The steps swap the two interfaces: utun3 starts down and is brought up, en0 is taken down,
    // so one entry is left. Both of its fields hold "utun3", as the scenario gives the interface
    // nothing but a name.
    EXPECT_EQ(system.networkInterfacesUp(), QList<tuckbay::NetworkInterface>({ { "utun3", "utun3" } }));
    EXPECT_EQ(system.focusMode(), "Sleep");
    // Activating null puts the desktop's own front application back in front, so the expected pid
    // is asked from the desktop rather than written out.
    EXPECT_EQ(
        system.frontmostApplication()->processIdentifier, runner.platform().desktop().frontApplicationPid());
}

TEST(ScenarioRunnerTest, TheLayoutFileIsWrittenIntoTheDataFolder)
{
    QTemporaryDir dataDir;
    ScenarioRunner asObject(
        scenarioFrom(R"({"apps": [], "layoutFile": {"schemaVersion": 2}})"), dataDir.path());
    // Preparing is enough to write the file; no step has to run. An object is written as indented
    // JSON, which is why the text searched for below has a space after the colon.
    ASSERT_TRUE(asObject.prepare());
    QFile written(dataDir.path() + "/Tuckbay/shelves.json");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_THAT(written.readAll().toStdString(), testing::HasSubstr("\"schemaVersion\": 2"));

    // A string is written byte for byte instead of being encoded as JSON, which lets a scenario
    // start from a damaged layout file. With no data folder given, the path has to come from
    // layoutFilePath().
    ScenarioRunner asText(scenarioFrom(R"({"apps": [], "layoutFile": "{ damaged"})"));
    ASSERT_TRUE(asText.prepare());
    QFile damaged(asText.layoutFilePath());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), "{ damaged");
}

} // namespace

namespace {

// The name also becomes the test's suffix, so it must be unique and hold only characters that
// GoogleTest accepts in names. An order equal to standardOrder also means that no drag is expected
// at all.
struct DragItemCase {
    const char* name;
    QJsonObject step;
    QStringList order; // of the application items afterwards
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DragItemCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandDragItemTest : public testing::TestWithParam<DragItemCase> { };

} // namespace

// A Command-drag named by its items lands the item just before the other, or at the right end (left of
// the pinned clock), as a person's drag there would; one that no hand could make changes nothing.
TEST_P(CommandDragItemTest, PutsTheItemWhereAPersonsDragWould)
{
    const DragItemCase& c = GetParam();
    ScenarioRunner runner(scenarioFrom(scenarioWith({ { "steps", QJsonArray { c.step } } })));
    ASSERT_TRUE(runner.prepare()) << runner.error().toStdString();
    runner.runAll();
    const QJsonObject output = runner.output();
    EXPECT_EQ(ids(output["menuBar"].toArray()), c.order);
    // Counts presses of the left button with Command held. The order alone could not tell a
    // refused drag from one that was performed and put the item back where it was, so refused
    // cases must show 0 presses and the others exactly 1.
    const qsizetype presses = std::ranges::count_if(output["events"].toArray(),
        [](const QJsonValue& event) { return event["kind"] == "leftDown" && event["command"].toBool(); });
    EXPECT_EQ(presses, c.order == standardOrder ? 0 : 1);
}

// In "leftwards" the mute item goes from index 3 to index 1, and in "rightwards" item-1 goes from
// index 1 to 3, just before wifi. A null "before" means the right end, which is index 4 because
// the clock keeps index 5. The last two cases expect standardOrder: a1 is not visible to grab, and
// an item cannot land before itself.
INSTANTIATE_TEST_SUITE_P(Drags, CommandDragItemTest,
    testing::Values(
        DragItemCase { "leftwards",
            { { "commandDragItem", "com.example.mute::m" }, { "before", "com.example.alpha::item-1" } },
            { "com.example.alpha::a1", "com.example.mute::m", "com.example.alpha::item-1",
                "com.example.beta::b", "com.apple.controlcenter::wifi", "com.apple.controlcenter::clock" } },
        DragItemCase { "rightwards",
            { { "commandDragItem", "com.example.alpha::item-1" },
                { "before", "com.apple.controlcenter::wifi" } },
            { "com.example.alpha::a1", "com.example.beta::b", "com.example.mute::m",
                "com.example.alpha::item-1", "com.apple.controlcenter::wifi",
                "com.apple.controlcenter::clock" } },
        DragItemCase { "rightEnd",
            { { "commandDragItem", "com.example.alpha::item-1" }, { "before", QJsonValue() } },
            { "com.example.alpha::a1", "com.example.beta::b", "com.example.mute::m",
                "com.apple.controlcenter::wifi", "com.example.alpha::item-1",
                "com.apple.controlcenter::clock" } },
        DragItemCase { "outOfSight",
            { { "commandDragItem", "com.example.alpha::a1" }, { "before", "com.example.mute::m" } },
            standardOrder },
        DragItemCase { "beforeItself",
            { { "commandDragItem", "com.example.mute::m" }, { "before", "com.example.mute::m" } },
            standardOrder }),
    [](const auto& info) { return info.param.name; });
