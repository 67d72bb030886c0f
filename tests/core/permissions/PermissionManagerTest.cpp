/*
 * Runs a PermissionManager against a simulated platform whose scenario JSON sets the starting
 * permissions, then checks its three flags, its change signals and the events the platform logged.
 * Each test builds a PermissionFixture, changes the simulated permissions or calls the manager,
 * and reads the outcome from the getters, the signal spies or openedURLs(). A permission changed
 * in the simulation does not show in the manager at once: the tests call refresh(), or start
 * polling and advance the manual clock to the end of an interval.
 */
#include "core/permissions/PermissionManager.h"

#include "support/SimFixture.h"

#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace std::chrono_literals;

namespace {

// Puts the given JSON text under the scenario's "permissions" key. Malformed text fails the
// expectation but does not stop the test, which goes on with an empty object.
QByteArray withPermissions(const QString& permissions)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(permissions.toUtf8());
    EXPECT_TRUE(parsed.isObject()) << "not a JSON object: " << permissions.toStdString();
    return scenarioWith({ { "permissions", parsed.object() } });
}

// The SimFixture base is built first, so the platform already holds the scenario's permissions
// when the manager member is made from its ports. By default both permissions are missing.
struct PermissionFixture : SimFixture {
    explicit PermissionFixture(
        const QString& permissions = R"({"accessibility": false, "screenRecording": false})")
        : SimFixture(withPermissions(permissions))
    {
    }

    // Keeps the order and the repeats of the log, so comparing with a list also checks in which
    // order the panes were opened and that none was opened twice.
    QStringList openedURLs() const
    {
        QStringList urls;
        for (const QJsonValue& event : eventsOfType("urlOpened"))
            urls.append(event["url"].toString());
        return urls;
    }

    // Must stay above the spies: members are built in declaration order, and each spy connects to
    // the manager as it is built. Signals sent while the manager is being constructed are
    // therefore not counted.
    PermissionManager manager { platform.ports() };
    QSignalSpy accessibilityChanges { &manager, &PermissionManager::isAccessibilityGrantedChanged };
    QSignalSpy screenRecordingChanges { &manager, &PermissionManager::isScreenRecordingGrantedChanged };
    QSignalSpy launchAtLoginChanges { &manager, &PermissionManager::isLaunchAtLoginEnabledChanged };
};

const QString accessibilityPane
    = "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
const QString screenRecordingPane
    = "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture";

} // namespace

TEST(PermissionManager, ReadsTheThreeFactsWhenMadeAndOnlyTheEnabledLoginItemCounts)
{
    // The last case leaves out both permission keys and expects true for them, so in a scenario a
    // permission counts as granted unless it is set to false. A login item that awaits approval or
    // is not found counts as off.
    const struct {
        const char* permissions;
        bool accessibility;
        bool screenRecording;
        bool launchAtLogin;
    } cases[] = {
        { R"({"accessibility": false, "screenRecording": false})", false, false, false },
        { R"({"accessibility": true, "screenRecording": false, "loginItem": "enabled"})", true, false, true },
        { R"({"accessibility": false, "screenRecording": true, "loginItem": "requiresApproval"})", false,
            true, false },
        { R"({"loginItem": "notFound"})", true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permissions);
        // A new fixture for each case, because the values under test are those read at
        // construction; nothing here calls refresh().
        PermissionFixture fixture(c.permissions);
        EXPECT_EQ(fixture.manager.isAccessibilityGranted(), c.accessibility);
        EXPECT_EQ(fixture.manager.isScreenRecordingGranted(), c.screenRecording);
        EXPECT_EQ(fixture.manager.isLaunchAtLoginEnabled(), c.launchAtLogin);
    }
}

TEST(PermissionManager, ARefreshTellsObserversOnlyWhatChanged)
{
    PermissionFixture fixture;
    fixture.manager.refresh();
    EXPECT_EQ(fixture.accessibilityChanges.size() + fixture.screenRecordingChanges.size()
            + fixture.launchAtLoginChanges.size(),
        0);

    fixture.platform.permissions().setGranted(PermissionKind::screenRecording, true);
    fixture.manager.refresh();
    // The second refresh reads the same value as the first, so the count below stays at 1.
    fixture.manager.refresh();
    EXPECT_TRUE(fixture.manager.isScreenRecordingGranted());
    EXPECT_EQ(fixture.screenRecordingChanges.size(), 1);
    EXPECT_EQ(fixture.accessibilityChanges.size(), 0);

    // Taking a permission away is a change too and brings the count from 1 to 2.
    fixture.platform.permissions().setGranted(PermissionKind::screenRecording, false);
    fixture.manager.refresh();
    EXPECT_FALSE(fixture.manager.isScreenRecordingGranted());
    EXPECT_EQ(fixture.screenRecordingChanges.size(), 2);
}

TEST(PermissionManager, PollingSeesAGrantWithinOneIntervalAndTellsOnce)
{
    PermissionFixture fixture;
    fixture.manager.startPolling(3s);
    fixture.clock.advance(1s);
    fixture.platform.permissions().setGranted(PermissionKind::accessibility, true);

    // The grant came at 1 s, and 1 s + 1999 ms is 2999 ms, just short of the first poll at 3 s.
    // The next millisecond reaches it.
    fixture.clock.advance(1999ms);
    EXPECT_FALSE(fixture.manager.isAccessibilityGranted());
    fixture.clock.advance(1ms);
    EXPECT_TRUE(fixture.manager.isAccessibilityGranted());
    // Ten more intervals pass with the value unchanged, so no further signal may come.
    fixture.clock.advance(30s);
    EXPECT_EQ(fixture.accessibilityChanges.size(), 1);
}

TEST(PermissionManager, StartingAgainLeavesOnlyTheNewTimerAndStoppingEndsIt)
{
    PermissionFixture fixture;
    fixture.manager.startPolling(3s);
    // Had the 3 s timer survived this call, it would have found the grant before the check at 4999
    // ms.
    fixture.manager.startPolling(5s);
    fixture.platform.permissions().setGranted(PermissionKind::accessibility, true);
    fixture.clock.advance(4999ms);
    EXPECT_FALSE(fixture.manager.isAccessibilityGranted());
    fixture.clock.advance(1ms);
    EXPECT_TRUE(fixture.manager.isAccessibilityGranted());

    fixture.manager.stopPolling();
    // Stopping twice must be harmless, as must stopping a manager that never polled, which the
    // idle fixture below checks.
    fixture.manager.stopPolling();
    fixture.platform.permissions().setGranted(PermissionKind::accessibility, false);
    // Twelve intervals of 5 s would fit in here. The flag keeps its old value although the
    // permission is gone, because nothing reads it again after polling stops.
    fixture.clock.advance(60s);
    EXPECT_TRUE(fixture.manager.isAccessibilityGranted());

    PermissionFixture idle;
    idle.manager.stopPolling();
    idle.clock.advance(10s);
    EXPECT_EQ(idle.accessibilityChanges.size(), 0);
}

TEST(PermissionManager, RequestsPromptOnlyWhileMissingAndAlwaysOpenTheirPane)
{
    // With both permissions missing, each request prompts once, hence 2. With "grantOnPrompt" the
    // simulated prompt also grants what it asks for.
    const struct {
        const char* permissions;
        int prompts;
        bool granted;
    } cases[] = {
        { R"({"accessibility": false, "screenRecording": false})", 2, false },
        { R"({"accessibility": false, "screenRecording": false, "grantOnPrompt": true})", 2, true },
        { R"({"accessibility": true, "screenRecording": true})", 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permissions);
        PermissionFixture fixture(c.permissions);

        fixture.manager.requestAccessibility();
        fixture.manager.requestScreenRecording();

        EXPECT_EQ(fixture.eventsOfType("permissionPrompt").size(), c.prompts);
        EXPECT_EQ(fixture.openedURLs(), QStringList({ accessibilityPane, screenRecordingPane }));
        // No refresh or clock advance comes before these checks, so the requests themselves must
        // bring the flags up to date.
        EXPECT_EQ(fixture.manager.isAccessibilityGranted(), c.granted);
        EXPECT_EQ(fixture.manager.isScreenRecordingGranted(), c.granted);
        // One signal is due only when the flag went from missing to granted, as in the second
        // case. In the third it was true from the start, and in the first it stays false.
        EXPECT_EQ(fixture.accessibilityChanges.size(), c.granted && c.prompts > 0 ? 1 : 0);
    }
}

TEST(PermissionManager, OpensTheThreeSettingsPanes)
{
    PermissionFixture fixture;
    fixture.manager.openAccessibilitySettings();
    fixture.manager.openScreenRecordingSettings();
    fixture.manager.openMenuBarSettings();
    EXPECT_EQ(fixture.openedURLs(),
        QStringList({ accessibilityPane, screenRecordingPane,
            "x-apple.systempreferences:com.apple.ControlCenter-Settings.extension" }));
    // Both permissions are missing in this fixture, yet opening a pane directly must not prompt as
    // a request would.
    EXPECT_TRUE(fixture.eventsOfType("permissionPrompt").isEmpty());
}

TEST(PermissionManager, LaunchAtLoginAnswersTheSystemAndShowsItsRealStatus)
{
    // The answer tells whether the system accepted the call, and the last column what the status
    // is afterwards. They differ for "requiresApproval": registering succeeds, but the item stays
    // off until the user approves it.
    const struct {
        const char* permissions;
        bool enable;
        bool answer;
        bool enabled;
    } cases[] = {
        { R"({})", true, true, true },
        { R"({"loginItem": "requiresApproval"})", true, true, false },
        { R"({"loginItemRegisterFails": true})", true, false, false },
        { R"({"loginItem": "enabled"})", false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.permissions) + (c.enable ? " enable" : " disable"));
        PermissionFixture fixture(c.permissions);
        // Read before the call, since a signal is due only if the status really moves: false to
        // true in the first case, true to false in the last, none in the two between.
        const bool before = fixture.manager.isLaunchAtLoginEnabled();
        EXPECT_EQ(fixture.manager.setLaunchAtLogin(c.enable), c.answer);
        EXPECT_EQ(fixture.manager.isLaunchAtLoginEnabled(), c.enabled);
        EXPECT_EQ(fixture.launchAtLoginChanges.size(), before != c.enabled ? 1 : 0);
    }
}
