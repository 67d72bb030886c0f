/*
 * Checks the simulated system services through the ports the application uses: workspace,
 * permissions, login items, hot keys, screens and system state. Each test builds a fixture, from
 * the standard scenario or from one with some keys replaced, and calls a port. Changes from
 * outside the application, such as a launch, a quit or a key press, are made on the simulation
 * objects behind the ports. The effects are then read back as return values, recorded events or Qt
 * signals.
 */
#include "support/SimFixture.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// Malformed JSON, or JSON that is not an object, fails the test but does not stop it:
// parsed.object() is then empty, and the scenario is built with empty permissions.
QByteArray withPermissions(const QString& permissions)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(permissions.toUtf8());
    EXPECT_TRUE(parsed.isObject()) << "not a JSON object: " << permissions.toStdString();
    return scenarioWith({ { "permissions", parsed.object() } });
}

TEST(WorkspaceTest, ListsRunningApplicationsWithTuckbayItselfLast)
{
    SimFixture fixture;
    Workspace& workspace = fixture.platform.ports().workspace;
    const QList<RunningApplication> running = workspace.runningApplications();
    QList<qint32> pids;
    for (const RunningApplication& app : running)
        pids.append(app.processIdentifier);
    const qint32 own = workspace.currentApplication().processIdentifier;
    // Pid 105 is known to the scenario but not running, so it is missing here and its lookup below
    // gives nullopt. Pid 104 is listed although it has no bundle.
    EXPECT_EQ(pids, QList<qint32>({ 101, 102, 103, 104, 200, own }));
    EXPECT_EQ(own, 201);
    EXPECT_EQ(running[0].bundlePath, "/Applications/Alpha.app");
    EXPECT_TRUE(running[0].icon.has_value());
    EXPECT_EQ(running[3].bundleIdentifier, std::nullopt);
    EXPECT_EQ(running[3].icon, std::nullopt); // no bundle, no icon
    EXPECT_EQ(workspace.currentApplication().bundlePath, "/Applications/Tuckbay.app");
    EXPECT_EQ(workspace.runningApplication(105), std::nullopt);
}

TEST(WorkspaceTest, BundleInformationComesFromTheScenario)
{
    SimFixture fixture;
    Workspace& workspace = fixture.platform.ports().workspace;
    const std::optional<QVariantMap> alpha = workspace.bundleInfoDictionary("/Applications/Alpha.app");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->value("CFBundleDisplayName"), "Alpha Pro");
    // A null in the scenario leaves the key out altogether. This is checked with contains(),
    // because value() would return an invalid QVariant for a missing key and could not prove it
    // absent.
    EXPECT_FALSE(alpha->contains("CFBundleName")); // null in the scenario
    // An unknown path gives nullopt, which callers can tell from a bundle whose dictionary is
    // empty.
    EXPECT_EQ(workspace.bundleInfoDictionary("/Applications/Missing.app"), std::nullopt);
}

TEST(WorkspaceTest, ActivationAndOpenedURLsAreRecorded)
{
    SimFixture fixture;
    Workspace& workspace = fixture.platform.ports().workspace;
    EXPECT_TRUE(workspace.activate(102));
    EXPECT_FALSE(workspace.activate(105)); // not running
    EXPECT_TRUE(workspace.openURL(
        QUrl("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")));
    // One event for two calls: the refused activation of pid 105 leaves no record.
    const QJsonArray activated = fixture.eventsOfType("appActivated");
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0]["pid"], 102);
    EXPECT_EQ(fixture.eventsOfType("urlOpened").at(0)["url"],
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
}

TEST(WorkspaceTest, LaunchAndExitAreAnnouncedAndMoveItems)
{
    SimFixture fixture;
    Workspace& workspace = fixture.platform.ports().workspace;
    // A spy records only what is emitted after it is made, so both have to exist before the launch
    // and the quit below.
    QSignalSpy launched(&workspace, &Workspace::didLaunchApplication);
    QSignalSpy terminated(&workspace, &Workspace::didTerminateApplication);

    fixture.platform.desktop().launch(105);
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched[0][0].value<RunningApplication>().bundleIdentifier, "com.example.late");
    // An application that was not in the bar before gets its item at the left end.
    EXPECT_EQ(fixture.order().front(), "com.example.late::l");

    fixture.platform.desktop().quit(102);
    ASSERT_EQ(terminated.size(), 1);
    EXPECT_EQ(terminated[0][0].value<RunningApplication>().processIdentifier, 102);
    EXPECT_FALSE(fixture.order().contains("com.example.beta::b"));
    EXPECT_EQ(workspace.runningApplication(102), std::nullopt);

    fixture.platform.desktop().launch(102); // back next to its old neighbour
    // Unlike the newcomer above, a relaunched application gets its old position back, directly
    // left of the mute item. If beta were missing, indexOf() would give -1 and the left side would
    // be 0, which cannot match because other items stand left of mute.
    EXPECT_EQ(
        fixture.order().indexOf("com.example.beta::b") + 1, fixture.order().indexOf("com.example.mute::m"));
}

TEST(PermissionsTest, APromptIsRecordedOnlyWhileMissingAndGrantsWhenTheScenarioSaysSo)
{
    SimFixture asking(withPermissions(R"({"accessibility": false, "screenRecording": false})"));
    Permissions& permissions = asking.platform.ports().permissions;
    // Passing false asks for the state without prompting, so no event may appear. The next two
    // calls do prompt, one for each permission, and still return false because this scenario does
    // not grant on a prompt.
    EXPECT_FALSE(permissions.isProcessTrustedWithOptions(false));
    EXPECT_TRUE(asking.eventsOfType("permissionPrompt").isEmpty());
    EXPECT_FALSE(permissions.isProcessTrustedWithOptions(true));
    EXPECT_FALSE(permissions.requestScreenCaptureAccess());
    EXPECT_EQ(asking.eventsOfType("permissionPrompt").size(), 2);
    asking.platform.permissions().setGranted(PermissionKind::accessibility, true);
    EXPECT_TRUE(permissions.isProcessTrustedWithOptions(true));
    // Asking with the prompt option while permission is already held adds no event, so the count
    // stays at 2.
    EXPECT_EQ(asking.eventsOfType("permissionPrompt").size(), 2);

    SimFixture granting(withPermissions(R"({"screenRecording": false, "grantOnPrompt": true})"));
    // Preflight only reads the state and does not trigger the grant. The request after it prompts,
    // is granted at once and returns true from that same call.
    EXPECT_FALSE(granting.platform.ports().permissions.preflightScreenCaptureAccess());
    EXPECT_TRUE(granting.platform.ports().permissions.requestScreenCaptureAccess());
    EXPECT_TRUE(granting.platform.ports().permissions.preflightScreenCaptureAccess());
}

TEST(LoginItemsTest, RegisteringFollowsTheScenario)
{
    // "registers" is the value the call returns and "after" is the status it leaves. They are
    // separate because registration can succeed while the item still waits for the user's
    // approval, as in the second row.
    struct Case {
        const char* permissions;
        bool registers;
        LoginItemStatus after;
    };
    for (const Case& c : { Case { R"({})", true, LoginItemStatus::enabled },
             Case { R"({"loginItem": "requiresApproval"})", true, LoginItemStatus::requiresApproval },
             Case { R"({"loginItemRegisterFails": true})", false, LoginItemStatus::notRegistered } }) {
        SCOPED_TRACE(c.permissions);
        // Every row gets its own fixture, so no registration carries over from the row before.
        SimFixture fixture(withPermissions(c.permissions));
        LoginItems& loginItems = fixture.platform.ports().loginItems;
        EXPECT_EQ(loginItems.registerMainApp(), c.registers);
        EXPECT_EQ(loginItems.mainAppStatus(), c.after);
        // Unregistering reports success in all three rows, even in the last one, where
        // registration failed and nothing was registered.
        EXPECT_TRUE(loginItems.unregisterMainApp());
        EXPECT_EQ(loginItems.mainAppStatus(), LoginItemStatus::notRegistered);
    }
}

TEST(HotKeysTest, APressReachesTheHandlerOnlyWhileTheShortcutIsRegistered)
{
    SimFixture fixture;
    HotKeys& hotKeys = fixture.platform.ports().hotKeys;
    int presses = 0;
    std::vector<quint32> pressed;
    const auto handler = hotKeys.installHotKeyPressedHandler([&](HotKeyID id) { pressed.push_back(id.id); });
    ASSERT_TRUE(handler);
    const KeyCombination optionCommandM = KeyCombination::shelfToggleDefault();
    const KeyCombination controlOption1 { 18, controlKeyModifier | optionKeyModifier };
    // Nothing is registered yet, so the press reports that nobody took it, although a handler is
    // already installed. Handler and registration are both needed.
    EXPECT_FALSE(fixture.platform.hotKeys().press(optionCommandM));
    const auto hotKey
        = hotKeys.registerEventHotKey(keyCodeM, cmdKeyModifier | optionKeyModifier, { 0x544B4259, 1 });
    ASSERT_TRUE(hotKey);
    ASSERT_TRUE(hotKeys.registerEventHotKey(18, controlKeyModifier | optionKeyModifier, { 0x544B4259, 2 }));
    // Refused because the first registration of this combination is still held; the id passed in
    // makes no difference.
    EXPECT_FALSE(hotKeys.registerEventHotKey(keyCodeM, cmdKeyModifier | optionKeyModifier, {}))
        << "one registration of a combination at a time";
    EXPECT_TRUE(fixture.platform.hotKeys().press(controlOption1));
    EXPECT_TRUE(fixture.platform.hotKeys().press(optionCommandM));
    // Modifiers must match exactly: key 18 is registered with Control and Option, so Option alone
    // does not reach it.
    EXPECT_FALSE(fixture.platform.hotKeys().press({ 18, optionKeyModifier })) << "not the same combination";
    hotKeys.unregisterEventHotKey(*hotKey);
    EXPECT_FALSE(fixture.platform.hotKeys().press(optionCommandM));
    // The ids come in the order of the presses, not of registration: Control-Option-1 has id 2 and
    // was pressed first. The three presses that returned false added nothing.
    EXPECT_EQ(pressed, (std::vector<quint32> { 2, 1 }));
}

TEST(HotKeysTest, OtherApplicationsHoldWhatTheScenarioGivesThem)
{
    SimFixture taken(withPermissions(R"({"hotkeyTaken": true})"));
    HotKeys& takenKeys = taken.platform.ports().hotKeys;
    EXPECT_EQ(takenKeys.registerEventHotKey(keyCodeM, cmdKeyModifier | optionKeyModifier, {}), std::nullopt);
    // Registration has just failed for this combination, so nullopt from holderOf() does not mean
    // that the combination is free.
    EXPECT_EQ(takenKeys.holderOf(keyCodeM, cmdKeyModifier | optionKeyModifier), std::nullopt)
        << "the system does not say who";

    // The scenario writes the combination as symbols. It is the same one that the code below asks
    // for as key code 18 with Control and Option.
    SimFixture held(scenarioWith({ { "heldHotkeys", QJsonObject { { "⌃⌥1", "Clipnote" } } } }));
    HotKeys& heldKeys = held.platform.ports().hotKeys;
    EXPECT_EQ(heldKeys.registerEventHotKey(18, controlKeyModifier | optionKeyModifier, {}), std::nullopt);
    EXPECT_EQ(heldKeys.holderOf(18, controlKeyModifier | optionKeyModifier), "Clipnote");
    EXPECT_EQ(heldKeys.holderOf(keyCodeM, cmdKeyModifier | optionKeyModifier), std::nullopt);
    // Holding one combination does not block others, in contrast to hotkeyTaken above.
    EXPECT_TRUE(heldKeys.registerEventHotKey(keyCodeM, cmdKeyModifier | optionKeyModifier, {}));
}

TEST(ScreensTest, DisplaysSitSideBySideInBottomLeftCoordinates)
{
    SimFixture fixture(scenarioWith({ { "displays",
        QJsonArray {
            QJsonObject { { "width", 1000 }, { "height", 700 }, { "menuBarHeight", 24 }, { "scale", 2 } },
            QJsonObject {
                { "width", 800 }, { "height", 600 }, { "menuBarHeight", 24 }, { "scale", 1 } } } } }));
    const QList<Screen> screens = fixture.platform.ports().screens.screens();
    ASSERT_EQ(screens.size(), 2);
    // With the origin at the bottom left, the menu bar takes its 24 points off the top: the
    // visible height is 700 - 24 = 676 and y stays 0.
    EXPECT_EQ(screens[0], (Screen { QRectF(0, 0, 1000, 700), QRectF(0, 0, 1000, 676), 2 }));
    // The second display starts where the first ends, at x 1000. The top edges are level, so the
    // shorter display is raised by 700 - 600 = 100.
    EXPECT_EQ(screens[1], (Screen { QRectF(1000, 100, 800, 600), QRectF(1000, 100, 800, 576), 1 }));
    EXPECT_EQ(fixture.platform.ports().screens.mainScreen(), screens[0]);
}

TEST(ScreensTest, ANotchedDisplayHasAreasEitherSideOfTheNotch)
{
    SimFixture fixture(scenarioWith({ { "displays",
        QJsonArray { QJsonObject { { "width", 1000 }, { "height", 700 }, { "menuBarHeight", 24 },
            { "notch", QJsonObject { { "x", 420 }, { "width", 160 } } } } } } }));
    // value(0) gives a default Screen if the list is empty, so the comparisons fail instead of
    // reading out of range.
    const Screen screen = fixture.platform.ports().screens.screens().value(0);
    EXPECT_EQ(screen.auxiliaryTopLeftArea, QRectF(0, 676, 420, 24));
    // The right area starts where the notch ends, 420 + 160 = 580, and runs to the display's edge
    // at 1000. Its bottom is at 700 - 24 = 676.
    EXPECT_EQ(screen.auxiliaryTopRightArea, QRectF(580, 676, 420, 24));
}

} // namespace

namespace {

TEST(SystemStateTest, TheFrontmostApplicationFollowsActivationAndQuitWhileTheDesktopKeepsTheMenuBar)
{
    SimFixture fixture;
    const PlatformPorts ports = fixture.platform.ports();
    SystemState& system = ports.systemState;
    QSignalSpy changes(&system, &SystemState::frontmostApplicationChanged);
    // The pid of the desktop's own front application, which is in front at the start and reports
    // no bundle identifier.
    const qint32 desktop = fixture.platform.desktop().frontApplicationPid();
    EXPECT_EQ(system.frontmostApplication(), (FrontmostApplication { desktop, std::nullopt }));
    EXPECT_TRUE(ports.workspace.activate(102));
    // Activating the application that is already in front still succeeds, but it must not signal
    // again; the count below stays at 1.
    EXPECT_TRUE(ports.workspace.activate(102));
    EXPECT_EQ(system.frontmostApplication(), (FrontmostApplication { 102, "com.example.beta" }));
    EXPECT_EQ(changes.size(), 1);
    // Being frontmost and owning the menu bar are separate facts here: beta is in front while the
    // bar still belongs to the desktop.
    EXPECT_EQ(ports.workspace.menuBarOwningApplication()->processIdentifier, desktop);
    fixture.platform.desktop().quit(101); // not in front: nothing changes
    EXPECT_EQ(changes.size(), 1);
    fixture.platform.desktop().quit(102);
    // When the front application quits, the desktop takes its place, and that counts as the second
    // change.
    EXPECT_EQ(system.frontmostApplication()->processIdentifier, desktop);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_FALSE(fixture.platform.desktop().activate(105)); // not running
    EXPECT_EQ(changes.size(), 2);
}

TEST(SystemStateTest, FactsSignalOnlyRealChangesAndIgnoreWhatTheMacDoesNotHave)
{
    SimFixture fixture(
        scenarioWith({ { "networkInterfaces", QJsonArray { QJsonObject { { "name", "en0" } } } },
            { "focus", QJsonObject { { "modes", QJsonArray { "Work" } } } } }));
    SimulatedDesktop& desktop = fixture.platform.desktop();
    SystemState& system = fixture.platform.ports().systemState;
    QSignalSpy battery(&system, &SystemState::batteryChanged);
    QSignalSpy interfaces(&system, &SystemState::networkInterfacesChanged);
    QSignalSpy focus(&system, &SystemState::focusModeChanged);
    EXPECT_EQ(system.battery(), std::nullopt); // none unless the scenario gives one
    // Four calls that must stay silent: the battery is already absent, en0 is already up, utun3 is
    // not among the interfaces, and "Gaming" is not among the focus modes.
    desktop.setBattery(std::nullopt);
    desktop.setNetworkInterfaceUp("en0", true);
    desktop.setNetworkInterfaceUp("utun3", true);
    desktop.setFocusMode("Gaming");
    // Counts cannot be negative, so a sum of 0 proves that none of the three signals was sent.
    EXPECT_EQ(battery.size() + interfaces.size() + focus.size(), 0);
    desktop.setBattery(BatteryState { 30, true });
    desktop.setNetworkInterfaceUp("en0", false);
    desktop.setFocusMode("Work");
    EXPECT_EQ(battery.size(), 1);
    EXPECT_EQ(interfaces.size(), 1);
    EXPECT_EQ(focus.size(), 1);
    // en0 was the only interface, so taking it down leaves an empty list.
    EXPECT_EQ(system.networkInterfacesUp(), QList<NetworkInterface>());
    EXPECT_EQ(system.focusMode(), "Work");
}

} // namespace
