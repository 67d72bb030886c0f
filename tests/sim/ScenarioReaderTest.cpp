/*
 * Feeds scenario JSON to the reader and checks both outcomes: bad input gives no scenario and one
 * exact message, good input gives a filled Scenario with defaults for what was left out. read()
 * takes the text itself, while readFile() takes a path, refuses what is not a regular file and
 * puts the path before the message. The bad scenarios form a table run by one parameterised test.
 * The tests of steps look results up by type and index, so the order of the steps in their JSON
 * matters.
 */
#include "sim/ScenarioReader.h"

#include "core/platform/HotKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>

using namespace tuckbay::sim;

namespace {

struct BadScenario {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Should hold a single mistake, so that the message has one possible cause. An empty "apps"
    // array is often there only because the key is required: the case without it fails with "apps:
    // missing".
    const char* json;
    // The place comes first, as keys and indices counted from 0, then a colon and the reason. A
    // missing key is named as if it were there, as in displays[0].notch.width, and of two entries
    // that clash the later one is blamed: pid 4 listed twice gives apps[1].pid. Text that is not
    // JSON has no such path and gets a line and a column instead.
    const char* message;
};

class BadScenarioTest : public testing::TestWithParam<BadScenario> { };

TEST_P(BadScenarioTest, IsRefusedWithAMessageNamingThePlace)
{
    // The reader also follows which applications are running from step to step, without carrying
    // the steps out. When pid 7 is quit twice, it runs from the start by default, so the first
    // quit is accepted and the second is refused as steps[1].quit. In the same way a launch is
    // refused while the application runs, and activateApp after it has quit.
    const ScenarioReader::Result result = ScenarioReader::read(GetParam().json);
    EXPECT_FALSE(result.scenario);
    // Compared whole, so a change of wording in the reader needs the same change in the table.
    EXPECT_EQ(result.error.toStdString(), GetParam().message);
}

// Sizes are checked in pixels, with a scale of 2 unless one is given. A height of 9000 makes
// 18000, above 16384. A width of 8000 makes 16000 and passes, but a menu bar of 600 on it holds
// 16000 x 1200 = 19200000 pixels, above 16777216. A notch from 900 with a width of 120 ends at
// 1020, past a display of 1000. Item names are a prefix, two colons and the identifier: bundle
// identifier b and item x clash as "b::x". Modifier glyphs are accepted in one order only, so ⌘⌥M
// is refused although ⌥⌘M is not.
INSTANTIATE_TEST_SUITE_P(ScenarioReaderTest, BadScenarioTest,
    testing::Values(
        BadScenario { "notJson", "{\n  \"apps\": [,]\n}", "line 2, column 13: not JSON: illegal value" },
        BadScenario { "notAnObject", "[]", "top level: expected an object, got an array" },
        BadScenario { "hugeDisplay", R"({"apps": [], "displays": [{"width": 170000, "scale": 10}]})",
            "displays[0].width: 170000 points at scale 10 is more than 16384 pixels" },
        BadScenario { "tallDisplay", R"({"apps": [], "displays": [{"height": 9000}]})",
            "displays[0].height: 9000 points at scale 2 is more than 16384 pixels" },
        BadScenario { "hugeMenuBar",
            R"({"apps": [], "displays": [{"width": 8000, "height": 8000, "menuBarHeight": 600}]})",
            "displays[0].menuBarHeight: a menu bar of more than 16777216 pixels" },
        BadScenario { "notchPastTheEdge",
            R"({"apps": [], "displays": [{"width": 1000, "notch": {"x": 900, "width": 120}}]})",
            "displays[0].notch: reaches past the display's right edge" },
        BadScenario { "notchWithoutWidth", R"({"apps": [], "displays": [{"notch": {"x": 600}}]})",
            "displays[0].notch.width: missing" },
        BadScenario { "notchOfNoWidth", R"({"apps": [], "displays": [{"notch": {"x": 600, "width": 0}}]})",
            "displays[0].notch.width: must be greater than 0" },
        BadScenario { "notchLeftOfTheDisplay",
            R"({"apps": [], "displays": [{}, {"notch": {"x": -5, "width": 90}}]})",
            "displays[1].notch.x: must not be negative" },
        BadScenario { "notchHeight",
            R"({"apps": [], "displays": [{"notch": {"x": 600, "width": 90, "height": 30}}]})",
            "displays[0].notch.height: unknown key" },
        BadScenario { "notchNumber", R"({"apps": [], "displays": [{"notch": 600}]})",
            "displays[0].notch: expected an object, got a number" },
        BadScenario { "noApps", "{}", "apps: missing" },
        BadScenario { "unknownKey", R"({"apps": [], "colour": "red"})", "colour: unknown key" },
        BadScenario { "unknownNestedKey", R"({"apps": [{"pid": 1, "items": [{"glyph": "x", "size": 3}]}]})",
            "apps[0].items[0].size: unknown key" },
        BadScenario { "wrongType", R"({"apps": [{"pid": 1, "items": [{"width": "wide"}]}]})",
            "apps[0].items[0].width: expected a number, got a string" },
        BadScenario { "negativeWidth", R"({"apps": [{"pid": 1, "items": [{"width": -4}]}]})",
            "apps[0].items[0].width: must not be negative" },
        BadScenario {
            "fractionalPid", R"({"apps": [{"pid": 1.5}]})", "apps[0].pid: expected a positive whole number" },
        BadScenario { "missingPid", R"({"apps": [{"name": "A"}]})", "apps[0].pid: missing" },
        BadScenario {
            "duplicatePid", R"({"apps": [{"pid": 4}, {"pid": 4}]})", "apps[1].pid: pid 4 is listed twice" },
        BadScenario { "duplicateItem",
            R"({"apps": [{"pid": 4, "bundleIdentifier": "b", "items": [{"identifier": "x"}, {"identifier": "x"}]}]})",
            "apps[0].items[1]: another item is already named \"b::x\"" },
        BadScenario { "badColour", R"({"apps": [{"pid": 4, "items": [{"color": "#12"}]}]})",
            "apps[0].items[0].color: not a colour such as \"#3B82F6\"" },
        BadScenario { "badVariant", R"({"apps": [], "os": {"menuBarClientCore": "maybe"}})",
            "os.menuBarClientCore: \"maybe\" is not one of \"absent\", \"assertionInitOnly\", "
            "\"classesMissing\", \"intFirstParam\", \"objectParams\", \"settersOnly\"" },
        BadScenario { "badActivation", R"({"apps": [], "os": {"activation": "start"}})",
            "os.activation: \"start\" is not one of activateWithConfiguration:completionHandler:, "
            "activateWithConfiguration:, activateWithCompletionHandler:, activate, none" },
        BadScenario { "noneInAList", R"({"apps": [], "os": {"activation": ["activate", "none"]}})",
            "os.activation[1]: \"none\" is not one of activateWithConfiguration:completionHandler:, "
            "activateWithConfiguration:, activateWithCompletionHandler:, activate" },
        BadScenario { "activationTwice", R"({"apps": [], "os": {"activation": ["activate", "activate"]}})",
            "os.activation[1]: \"activate\" is listed twice" },
        BadScenario { "activationNumber", R"({"apps": [], "os": {"activation": 2}})",
            "os.activation: expected a string or an array, got a number" },
        BadScenario { "badCompletionThread", R"({"apps": [], "os": {"completionThread": "any"}})",
            "os.completionThread: \"any\" is not one of \"background\", \"main\"" },
        BadScenario { "negativeSettle", R"({"apps": [], "windowServerSettle": -0.1})",
            "windowServerSettle: must not be negative" },
        BadScenario {
            "noDisplays", R"({"apps": [], "displays": []})", "displays: there must be at least one display" },
        BadScenario { "unknownOrderID",
            R"({"apps": [{"pid": 4, "items": [{}]}], "menuBarOrder": ["pid.4::x"]})",
            "menuBarOrder[0]: no application has an item named \"pid.4::x\"" },
        BadScenario { "layoutFileNumber", R"({"apps": [], "layoutFile": 3})",
            "layoutFile: expected an object, a string or null, got a number" },
        BadScenario { "unknownStep", R"({"apps": [], "steps": [{"wait": 1}, {"jump": 2}]})",
            "steps[1]: unknown step (expected one of wait, snapshot, launch, quit, grant, revoke, click, "
            "commandDrag, commandDragItem, movePointer, scroll, closeMenu, pressHotkey, setBattery, "
            "setNetworkInterface, setFocus, activateApp, tuckbay)" },
        BadScenario { "dragUnknownItem",
            R"({"apps": [{"pid": 4, "items": [{"identifier": "a"}]}],
                "steps": [{"commandDragItem": "pid.4::a", "before": "pid.4::b"}]})",
            "steps[0].before: no status item is named \"pid.4::b\"" },
        BadScenario { "dragBeforeANumber",
            R"({"apps": [{"pid": 4, "items": [{"identifier": "a"}]}],
                "steps": [{"commandDragItem": "pid.4::a", "before": 3}]})",
            "steps[0].before: expected a string or null, got a number" },
        BadScenario { "twoSteps", R"({"apps": [], "steps": [{"wait": 1, "launch": 2}]})",
            "steps[0]: one step may not have both \"launch\" and \"wait\"" },
        BadScenario { "unlistedPid", R"({"apps": [], "steps": [{"launch": 7}]})",
            "steps[0].launch: no application has pid 7" },
        BadScenario { "launchRunning", R"({"apps": [{"pid": 7}], "steps": [{"launch": 7}]})",
            "steps[0].launch: application 7 is already running at this step" },
        BadScenario { "quitTwice", R"({"apps": [{"pid": 7}], "steps": [{"quit": 7}, {"quit": 7}]})",
            "steps[1].quit: application 7 is not running at this step" },
        BadScenario { "negativeWait", R"({"apps": [], "steps": [{"wait": -1}]})",
            "steps[0].wait: must not be negative" },
        BadScenario { "badPermission", R"({"apps": [], "steps": [{"grant": "camera"}]})",
            "steps[0].grant: \"camera\" is not one of \"accessibility\", \"screenRecording\"" },
        BadScenario { "badPoint", R"({"apps": [], "steps": [{"click": [1]}]})",
            "steps[0].click: expected a point [x, y]" },
        BadScenario { "badButton", R"({"apps": [], "steps": [{"click": [1, 2], "button": "middle"}]})",
            "steps[0].button: \"middle\" is not one of \"left\", \"right\"" },
        BadScenario { "stepExtraKey", R"({"apps": [], "steps": [{"wait": 1, "button": "left"}]})",
            "steps[0].button: unknown key" },
        BadScenario { "dragOnePoint", R"({"apps": [], "steps": [{"commandDrag": [[1, 2]]}]})",
            "steps[0].commandDrag: expected two points [[x1, y1], [x2, y2]]" },
        BadScenario { "movePointerNotAPoint", R"({"apps": [], "steps": [{"movePointer": {"x": 1, "y": 2}}]})",
            "steps[0].movePointer: expected an array, got an object" },
        BadScenario {
            "scrollWithoutDy", R"({"apps": [], "steps": [{"scroll": [1, 2]}]})", "steps[0].dy: missing" },
        BadScenario { "scrollDyAString", R"({"apps": [], "steps": [{"scroll": [1, 2], "dy": "up"}]})",
            "steps[0].dy: expected a number, got a string" },
        BadScenario { "scrollExtraKey", R"({"apps": [], "steps": [{"scroll": [1, 2], "dy": 1, "dx": 1}]})",
            "steps[0].dx: unknown key" },
        BadScenario { "closeMenuFalse", R"({"apps": [], "steps": [{"closeMenu": false}]})",
            "steps[0].closeMenu: expected true, got a boolean" },
        BadScenario { "hotkeyFalse", R"({"apps": [], "steps": [{"pressHotkey": false}]})",
            "steps[0].pressHotkey: expected true, got a boolean" },
        BadScenario { "hotkeyUnknownKey", R"({"apps": [], "steps": [{"pressHotkey": true, "keys": "⌥⌘Ä"}]})",
            "steps[0].keys: expected modifier glyphs (⌃⌥⇧⌘, in that order) and one key, as \"⌥⌘M\"" },
        BadScenario { "heldHotkeyOutOfOrder", R"({"apps": [], "heldHotkeys": {"⌘⌥M": "Clipnote"}})",
            "heldHotkeys.⌘⌥M: expected modifier glyphs (⌃⌥⇧⌘, in that order) and one key, as \"⌥⌘M\"" },
        BadScenario { "heldHotkeyNameless", R"({"apps": [], "heldHotkeys": {"⌥⌘M": ""}})",
            "heldHotkeys.⌥⌘M: the application's name must not be empty" },
        BadScenario { "snapshotTwice", R"({"apps": [], "steps": [{"snapshot": "a"}, {"snapshot": "a"}]})",
            "steps[1].snapshot: the label \"a\" is already used" },
        BadScenario { "batteryAbove100", R"({"apps": [], "battery": {"percent": 101, "onBattery": false}})",
            "battery.percent: expected a whole number from 0 to 100" },
        BadScenario { "batteryWithoutSource", R"({"apps": [], "steps": [{"setBattery": {"percent": 5}}]})",
            "steps[0].setBattery.onBattery: missing" },
        BadScenario { "interfaceTwice",
            R"({"apps": [], "networkInterfaces": [{"name": "en0"}, {"name": "en0"}]})",
            "networkInterfaces[1].name: \"en0\" is listed twice" },
        BadScenario { "unknownInterface",
            R"({"apps": [], "networkInterfaces": [{"name": "en0"}], "steps": [{"setNetworkInterface": "utun3", "up": true}]})",
            "steps[0].setNetworkInterface: no network interface is named \"utun3\"" },
        BadScenario { "interfaceWithoutUp",
            R"({"apps": [], "networkInterfaces": [{"name": "en0"}], "steps": [{"setNetworkInterface": "en0"}]})",
            "steps[0].up: missing" },
        BadScenario { "unknownFocusOn", R"({"apps": [], "focus": {"modes": ["Work"], "on": "Sleep"}})",
            "focus.on: \"Sleep\" is not one of focus.modes" },
        BadScenario { "unknownFocusStep", R"({"apps": [], "steps": [{"setFocus": "Gaming"}]})",
            "steps[0].setFocus: \"Gaming\" is not one of focus.modes" },
        BadScenario { "emptyFocusMode", R"({"apps": [], "focus": {"modes": [""]}})",
            "focus.modes[0]: must not be empty" },
        BadScenario { "frontmostNotRunning", R"({"apps": [{"pid": 7, "running": false}], "frontmostApp": 7})",
            "frontmostApp: application 7 is not running at this step" },
        BadScenario { "activateAfterQuit",
            R"({"apps": [{"pid": 7}], "steps": [{"quit": 7}, {"activateApp": 7}]})",
            "steps[1].activateApp: application 7 is not running at this step" },
        BadScenario { "actionNotAString", R"({"apps": [], "steps": [{"tuckbay": 7}]})",
            "steps[0].tuckbay: expected a string, got a number" }),
    [](const auto& info) { return info.param.name; });

TEST(ScenarioReaderTest, LeftOutKeysTakeTheirDefaults)
{
    const ScenarioReader::Result result = ScenarioReader::read(R"({"apps": [{"pid": 9, "items": [{}]}]})");
    // The checks below dereference the scenario, so a failed read has to stop the test here, and
    // it prints the reader's message.
    ASSERT_TRUE(result.scenario) << result.error.toStdString();
    const Scenario& scenario = *result.scenario;
    // Leaving out the list of displays gives one default display, whereas an empty list is
    // refused.
    ASSERT_EQ(scenario.displays.size(), 1u);
    EXPECT_EQ(scenario.displays[0].width, 1512);
    EXPECT_EQ(scenario.displays[0].menuBarHeight, 37);
    EXPECT_EQ(scenario.appMenuWidth, 420);
    EXPECT_EQ(scenario.windowServerSettle, 0.05);
    EXPECT_EQ(scenario.os.menuBarClientCore, ClientCoreVariant::objectParams);
    EXPECT_EQ(scenario.tuckbay.bundlePath, "/Applications/Tuckbay.app");
    EXPECT_TRUE(scenario.permissions.accessibility);
    const AppSpec& app = scenario.apps[0];
    EXPECT_TRUE(app.running);
    EXPECT_EQ(app.axActions, QStringList({ "AXPress", "AXShowMenu" }));
    // The application has neither a bundle identifier nor a name, so its pid makes the prefix, and
    // an item without an identifier is named by its index: 9 and 0 give pid.9::item-0. Moving such
    // an item within the list would therefore change its ID.
    EXPECT_EQ(app.itemID(0), "pid.9::item-0");
    EXPECT_EQ(app.items[0].width, 24);
}

TEST(ScenarioReaderTest, ReadsANotchAndAppMenusOfAnyWidth)
{
    // The notch spans 668 to 668 + 176 = 844, within the display's 1512 points. The app menus may
    // be wider than the display, so 90000 is taken as it stands, and a null notch reads as none.
    const ScenarioReader::Result result = ScenarioReader::read(R"({"apps": [], "appMenuWidth": 90000,
        "displays": [{"width": 1512, "notch": {"x": 668, "width": 176}}, {"notch": null}]})");
    ASSERT_TRUE(result.scenario) << result.error.toStdString();
    const std::optional<NotchSpec> notch = result.scenario->displays[0].notch;
    ASSERT_TRUE(notch);
    EXPECT_EQ(notch->x, 668);
    EXPECT_EQ(notch->width, 176);
    EXPECT_FALSE(result.scenario->displays[1].notch);
    EXPECT_EQ(result.scenario->appMenuWidth, 90000);
}

TEST(ScenarioReaderTest, ReadsEveryStepKind)
{
    // The steps have to be valid in sequence: application 9 is not running at first, so its launch
    // must come before its quit. The checks below use the positions as indices counted from 0, so
    // a step put in the middle would shift the later ones.
    const ScenarioReader::Result result = ScenarioReader::read(R"({
      "apps": [{"pid": 9, "running": false, "name": "Nine"}],
      "layoutFile": "{ damaged",
      "steps": [{"wait": 1.5}, {"snapshot": "start"}, {"launch": 9}, {"quit": 9}, {"grant": "accessibility"},
                {"revoke": "screenRecording"}, {"click": [10, 12], "button": "right", "command": true},
                {"commandDrag": [[1, 2], [3, 4]]}, {"pressHotkey": true},
                {"tuckbay": "clickTile", "rawID": "x::y"}, {"tuckbay": "setAlias", "rawID": "x::y", "alias": null},
                {"movePointer": [5, 6]}, {"scroll": [7, 8], "dy": -2.5}, {"closeMenu": true},
                {"pressHotkey": true, "keys": "⌃⌥⇧⌘F12"}]})");
    ASSERT_TRUE(result.scenario) << result.error.toStdString();
    const std::vector<Step>& steps = result.scenario->steps;
    ASSERT_EQ(steps.size(), 15u);
    // The pressHotkey at index 8 has no keys and takes the shelf's default combination; the one at
    // index 14 brings its own.
    EXPECT_EQ(std::get<step::PressHotkey>(steps[8]).keys, tuckbay::KeyCombination::shelfToggleDefault());
    using namespace tuckbay;
    // The glyphs become modifier bits joined with or, so their order in the text leaves no trace
    // in the result.
    const KeyCombination everyModifierF12 { 111,
        controlKeyModifier | optionKeyModifier | shiftKeyModifier | cmdKeyModifier };
    EXPECT_EQ(std::get<step::PressHotkey>(steps[14]).keys, everyModifierF12);
    // std::get throws when the step is of another kind, so these lines check the kind along with
    // the value.
    EXPECT_EQ(std::get<step::Wait>(steps[0]).seconds, 1.5);
    EXPECT_EQ(std::get<step::Launch>(steps[2]).pid, 9);
    EXPECT_EQ(std::get<step::Revoke>(steps[5]).permission, PermissionKind::screenRecording);
    const auto& click = std::get<step::Click>(steps[6]);
    EXPECT_EQ(click.at, QPointF(10, 12));
    EXPECT_EQ(click.button, tuckbay::MouseButton::right);
    EXPECT_TRUE(click.command);
    EXPECT_EQ(std::get<step::CommandDrag>(steps[7]).to, QPointF(3, 4));
    // A tuckbay step keeps its keys as JSON instead of having a field for each, so rawID is looked
    // up by name.
    EXPECT_EQ(std::get<step::Tuckbay>(steps[9]).step["rawID"], "x::y");
    EXPECT_EQ(std::get<step::MovePointer>(steps[11]).to, QPointF(5, 6));
    const auto& scroll = std::get<step::Scroll>(steps[12]);
    EXPECT_EQ(scroll.at, QPointF(7, 8));
    EXPECT_EQ(scroll.deltaY, -2.5);
    EXPECT_TRUE(std::holds_alternative<step::CloseMenu>(steps[13]));
    // A layout given as a string is kept unparsed, which lets a scenario start from a damaged
    // layout file.
    EXPECT_EQ(result.scenario->layoutFile, "{ damaged");
    // Without a bundle identifier the name takes the place of the pid in the prefix.
    EXPECT_EQ(result.scenario->apps[0].itemIDPrefix(), "pid.Nine");
}

TEST(ScenarioReaderTest, ReadsTheSystemStateAndItsSteps)
{
    // Application 9 starts stopped, so the launch at index 3 is what makes the activateApp at
    // index 4 acceptable. A step may name only declared interfaces and focus modes, so utun3 has
    // to be listed even though it is down at first.
    const ScenarioReader::Result result = ScenarioReader::read(R"({
      "apps": [{"pid": 9, "running": false}],
      "battery": {"percent": 40, "onBattery": true},
      "networkInterfaces": [{"name": "en0", "displayName": "Wi-Fi"}, {"name": "utun3", "up": false}],
      "focus": {"modes": ["Work"], "on": "Work"},
      "steps": [{"setBattery": null}, {"setNetworkInterface": "utun3", "up": true}, {"setFocus": null},
                {"launch": 9}, {"activateApp": 9}, {"activateApp": null}]})");
    ASSERT_TRUE(result.scenario) << result.error.toStdString();
    const Scenario& scenario = *result.scenario;
    EXPECT_EQ(scenario.battery, (tuckbay::BatteryState { 40, true }));
    ASSERT_EQ(scenario.networkInterfaces.size(), 2u);
    EXPECT_EQ(scenario.networkInterfaces[0].displayName, "Wi-Fi");
    // en0 has no "up" key and counts as up, while utun3 says false.
    EXPECT_TRUE(scenario.networkInterfaces[0].up);
    EXPECT_FALSE(scenario.networkInterfaces[1].up);
    EXPECT_EQ(scenario.focus.on, "Work");
    EXPECT_EQ(scenario.frontmostApp, std::nullopt);
    const std::vector<Step>& steps = scenario.steps;
    ASSERT_EQ(steps.size(), 6u);
    // Null is a value of its own here: the step is read and holds an empty optional. The same goes
    // for setFocus and activateApp below, whereas leaving out a key such as onBattery inside a
    // battery is an error.
    EXPECT_EQ(std::get<step::SetBattery>(steps[0]).battery, std::nullopt);
    EXPECT_TRUE(std::get<step::SetNetworkInterface>(steps[1]).up);
    EXPECT_EQ(std::get<step::SetFocus>(steps[2]).mode, std::nullopt);
    EXPECT_EQ(std::get<step::ActivateApp>(steps[4]).pid, 9);
    EXPECT_EQ(std::get<step::ActivateApp>(steps[5]).pid, std::nullopt);
}

TEST(ScenarioReaderTest, AFileErrorNamesTheFile)
{
    const ScenarioReader::Result missing = ScenarioReader::readFile("/nonexistent/scenario.json");
    // Only the start is compared, so the test does not depend on the reason given after it.
    EXPECT_THAT(
        missing.error.toStdString(), testing::StartsWith("/nonexistent/scenario.json: cannot be read"));

    const QString path = QString(TUCKBAY_TEST_DATA_DIR) + "/sim/bad-step.json";
    const ScenarioReader::Result bad = ScenarioReader::readFile(path);
    // This file can be read but its content is refused, so the message is the path, a colon and
    // the place and reason in the form that read() gives.
    EXPECT_EQ(bad.error, path + ": steps[1].launch: no application has pid 999");
}

// Read as the layout is: at once, and never more than a layout may hold.
TEST(ScenarioReaderTest, OnlyARegularFileIsRead)
{
    QTemporaryDir folder;
    // Opening a fifo that has no writer can block, and /dev/zero never ends, so the kind of file
    // has to be known before any reading starts. The folder itself serves as the third case.
    const QString fifo = folder.filePath("fifo.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = folder.filePath("zero.json");
    // Being a link, this one is refused only if the check looks at what the link leads to.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& path : { fifo, zero, folder.path() }) {
        const ScenarioReader::Result result = ScenarioReader::readFile(path);
        EXPECT_EQ(result.error, path + ": cannot be read: it is not a regular file");
    }
}

TEST(ScenarioReaderTest, TheShippedScenariosAreValid)
{
    for (const char* name : { "default.json", "command-drag.json", "crowded-notch.json" }) {
        // Tightening a rule of the reader can break a shipped scenario; this fails then, with the
        // message that names the place in the file.
        const ScenarioReader::Result result
            = ScenarioReader::readFile(QString(TUCKBAY_TEST_DATA_DIR) + "/../../scenarios/" + name);
        EXPECT_TRUE(result.scenario) << result.error.toStdString();
    }
}

} // namespace
