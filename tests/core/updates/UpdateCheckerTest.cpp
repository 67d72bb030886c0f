/*
 * Runs an update check from the HTTP request to the dialog and compares the checker's final state,
 * the alerts shown, the links opened and the requests that reached the loopback server. Most tests
 * set an answer for /updates.json on an UpdateFixture, run check() to its end and then read what
 * the fakes recorded. Tests that look at a check half way, or that need a checker of their own,
 * call checkForUpdates(), hold on to the task and pump the event loop with runUntil(). Each row of
 * a case table gets a new fixture, so no state or recorded request carries over to the next row.
 */
#include "core/updates/UpdateFixture.h"

#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

// A fixture that does not parse gives a default manifest, so callers have a value to compare with
// and no empty optional is read.
AppUpdateManifest fixtureManifest(const QString& name)
{
    return AppUpdateManifest::fromJson(manifestFixture(name)).value_or(AppUpdateManifest {});
}

// A valid manifest padded with white space to `size` bytes.
QByteArray paddedManifest(qint64 size)
{
    // JSON allows white space after its value, so the padding changes the length and not the
    // content. `size` has to be at least the fixture's own length, as padding cannot shorten it.
    QByteArray body = manifestFixture("newer.json");
    return body + QByteArray(size - body.size(), ' ');
}

} // namespace

TEST(UpdateChecker, EveryAnswerOfTheFeedEndsInItsStateAndDialog)
{
    const QString upToDate = "You're Up to Date";
    const QString failed = "Couldn't Check for Updates";
    // The 404 row carries a valid newer manifest, so it passes only if the status counts and not
    // the body alone. The two padded rows hold the same manifest one byte apart, which pins
    // maxManifestSize as the largest size still accepted.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        UpdateCheckState state;
        QString dialog;
    } cases[] = {
        { "newer", 200, manifestFixture("newer.json"),
            UpdateCheckState::updateAvailable(fixtureManifest("newer.json")), "Tuckbay 1.2.0 is Available" },
        { "equal", 200, manifestFixture("equal.json"), UpdateCheckState::upToDate("1.0.0"), upToDate },
        { "older", 200, manifestFixture("older.json"), UpdateCheckState::upToDate("1.0.0"), upToDate },
        { "404", 404, manifestFixture("newer.json"), UpdateCheckState::error(unreachable), failed },
        { "500", 500, "oops", UpdateCheckState::error(unreachable), failed },
        { "204 without a body", 204, "", UpdateCheckState::error(unreachable), failed },
        { "not JSON", 200, manifestFixture("not-json.html"), UpdateCheckState::error(unreachable), failed },
        { "no downloadUrl", 200, manifestFixture("missing-download-url.json"),
            UpdateCheckState::error(unreachable), failed },
        { "http downloadUrl", 200, manifestFixture("http-download-url.json"),
            UpdateCheckState::error(unreachable), failed },
        { "exactly the size limit", 200, paddedManifest(UpdateChecker::maxManifestSize),
            UpdateCheckState::updateAvailable(fixtureManifest("newer.json")), "Tuckbay 1.2.0 is Available" },
        { "one byte over the size limit", 200, paddedManifest(UpdateChecker::maxManifestSize + 1),
            UpdateCheckState::error(unreachable), failed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFixture fixture;
        fixture.serveFeed(c.status, c.body);
        QSignalSpy changes(&fixture.checker, &UpdateChecker::stateChanged);
        // Button 1 is "Later" in the update dialog. The fixture's default, 0, would open the
        // download link in the rows that find an update, and openedURLs would not stay empty.
        fixture.alerts.answer = 1;

        fixture.check();

        EXPECT_EQ(fixture.checker.state(), c.state);
        EXPECT_EQ(changes.size(), 2); // checking, then the outcome
        // Fatal, because the next line reads shown[0].
        ASSERT_EQ(fixture.alerts.shown.size(), 1);
        EXPECT_EQ(fixture.alerts.shown[0].messageText, c.dialog);
        // The state was already the final one when the alert came up, not set after the user's
        // answer.
        EXPECT_EQ(fixture.alerts.statesWhenShown, QList { c.state });
        EXPECT_TRUE(fixture.workspace.openedURLs.isEmpty());
    }
}

TEST(UpdateChecker, SendsOneFreshGetWithTheRunningVersion)
{
    // The last three rows offer no usable version: the key is absent, its value is a number, or
    // there is no bundle path. They have to fall back to 1.0.0 in the request, in currentVersion()
    // and in the dialog alike.
    const struct {
        const char* name;
        QVariantMap info;
        std::optional<QString> bundlePath;
        QByteArray expectedAgent;
    } cases[] = {
        { "version in the bundle", { { "CFBundleShortVersionString", "2.5.1" } }, "/Applications/Tuckbay.app",
            "Tuckbay/2.5.1" },
        { "no version", { { "CFBundleName", "Tuckbay" } }, "/Applications/Tuckbay.app", "Tuckbay/1.0.0" },
        { "not a string", { { "CFBundleShortVersionString", 3 } }, "/Applications/Tuckbay.app",
            "Tuckbay/1.0.0" },
        { "no bundle", {}, std::nullopt, "Tuckbay/1.0.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFixture fixture;
        // The fixture has built its checker by now, so the 2.5.1 row passes only if the version is
        // read after construction.
        fixture.workspace.info = c.info;
        fixture.workspace.bundlePath = c.bundlePath;
        fixture.serveFeed(200, manifestFixture("equal.json"));

        fixture.check();

        ASSERT_EQ(fixture.server.requests.size(), 1);
        const LoopbackHttpServer::Request& request = fixture.server.requests[0];
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/updates.json");
        EXPECT_EQ(request.headers.value("user-agent"), c.expectedAgent);
        EXPECT_EQ(request.headers.value("cache-control"), "no-cache");
        EXPECT_FALSE(request.headers.contains("content-length"));
        // "Tuckbay/" is eight characters long, so "Tuckbay/2.5.1" leaves "2.5.1".
        const QString running = QString::fromUtf8(c.expectedAgent.mid(8));
        EXPECT_EQ(fixture.checker.currentVersion(), running);
        EXPECT_EQ(fixture.checker.state(), UpdateCheckState::upToDate(running));
        ASSERT_EQ(fixture.alerts.shown.size(), 1);
        EXPECT_EQ(fixture.alerts.shown[0].informativeText,
            "Tuckbay " + running + " is currently the newest version available.");
    }
}

TEST(UpdateChecker, TheUpdateDialogShowsNotesOnlyWhenThereAreSomeAndDownloadOpensTheLink)
{
    const QString running = "You are currently running Tuckbay 1.0.0.";
    // `answer` is a button's index: 0 is "Download Update", 1 is "Later", and -1 matches neither
    // and must open nothing. Absent, null and empty notes all expect the bare `running` line,
    // without the "What's new" heading.
    const struct {
        const char* fixture;
        int answer;
        QString informative;
        bool opens;
    } cases[] = {
        { "newer.json", 0, running + "\n\nWhat's new:\nFaster discovery.\nShelves remember their order.",
            true },
        { "newer.json", 1, running + "\n\nWhat's new:\nFaster discovery.\nShelves remember their order.",
            false },
        { "newer.json", -1, running + "\n\nWhat's new:\nFaster discovery.\nShelves remember their order.",
            false },
        { "notes-absent.json", 0, running, true },
        { "notes-null.json", 1, running, false },
        { "notes-empty.json", 0, running, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " answered " + std::to_string(c.answer));
        UpdateFixture fixture;
        fixture.serveFeed(200, manifestFixture(c.fixture));
        fixture.alerts.answer = c.answer;

        fixture.check();

        // Title and link are compared with the parsed fixture, so a new version or URL in the JSON
        // needs no change in this test.
        const AppUpdateManifest manifest = fixtureManifest(c.fixture);
        ASSERT_EQ(fixture.alerts.shown.size(), 1);
        const Alert& alert = fixture.alerts.shown[0];
        EXPECT_EQ(alert.style, Alert::Style::informational);
        EXPECT_EQ(alert.messageText, "Tuckbay " + manifest.version + " is Available");
        EXPECT_EQ(alert.informativeText, c.informative);
        EXPECT_EQ(alert.buttons, QStringList({ "Download Update", "Later" }));
        EXPECT_EQ(fixture.workspace.openedURLs, c.opens ? QList { manifest.downloadUrl } : QList<QUrl> {});
        EXPECT_EQ(fixture.checker.state(), UpdateCheckState::updateAvailable(manifest));
    }
}

TEST(UpdateChecker, FailuresShowOneWarningAndNoDialogIsShownUnlessAsked)
{
    UpdateFixture fixture;
    fixture.serveFeed(404, "");
    fixture.check();
    ASSERT_EQ(fixture.alerts.shown.size(), 1);
    EXPECT_EQ(fixture.alerts.shown[0].style, Alert::Style::warning);
    EXPECT_EQ(fixture.alerts.shown[0].informativeText, unreachable);
    EXPECT_EQ(fixture.alerts.shown[0].buttons, QStringList({ "OK" }));
    // `unreachable` takes its host from defaultFeedURL(), so the comparison above would follow a
    // changed host; this line pins the text itself.
    EXPECT_TRUE(unreachable.startsWith("Unable to reach tuckbay.quaywright.com."));

    // The count stays at 1, the alert of the failed check above, whether the silent check finds an
    // update or not.
    for (const char* name : { "newer.json", "equal.json" }) {
        fixture.serveFeed(200, manifestFixture(name));
        fixture.check(false);
        EXPECT_EQ(fixture.alerts.shown.size(), 1) << name;
    }
    // A silent check still updates the state; equal.json was served last, so its outcome is the
    // one that remains.
    EXPECT_EQ(fixture.checker.state(), UpdateCheckState::upToDate("1.0.0"));
    // One request for the failed check and one for each silent one: 1 + 2 = 3.
    EXPECT_EQ(fixture.server.requests.size(), 3);
}

TEST(UpdateChecker, ASecondCheckWhileOneRunsSendsNothingAndShowsNothing)
{
    UpdateFixture fixture;
    fixture.serveFeed(200, manifestFixture("newer.json"));

    QCoro::Task<> first = fixture.checker.checkForUpdates(true);
    // A QCoro task starts at once, so the call has run up to its first wait and set the state by
    // the time it returns.
    EXPECT_EQ(fixture.checker.state(), UpdateCheckState::checking());
    QCoro::Task<> second = fixture.checker.checkForUpdates(true);
    // Ready without a turn of the event loop: the second call returned without waiting for the
    // first.
    EXPECT_TRUE(second.isReady());
    ASSERT_TRUE(runUntil([&] { return first.isReady(); }));

    EXPECT_EQ(fixture.server.requests.size(), 1);
    EXPECT_EQ(fixture.alerts.shown.size(), 1);
    EXPECT_EQ(fixture.checker.state(), UpdateCheckState::updateAvailable(fixtureManifest("newer.json")));
}

TEST(UpdateChecker, AFeedThatNeverAnswersFailsAfterTwelveSeconds)
{
    UpdateFixture fixture;
    fixture.server.serve("/updates.json", std::nullopt);

    QCoro::Task<> task = fixture.checker.checkForUpdates(true);
    // The request must have arrived before the clock moves, so that the check is known to be
    // waiting for its answer.
    ASSERT_TRUE(runUntil([&] { return fixture.server.requests.size() == 1; }));
    fixture.clock.advance(std::chrono::milliseconds(11'999));
    EXPECT_FALSE(task.isReady());
    EXPECT_EQ(fixture.checker.state(), UpdateCheckState::checking());

    // 11,999 ms left the check waiting; this one makes 12,000 and ends it. The time limit runs on
    // the manual clock, so no real seconds are spent on it.
    fixture.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(runUntil([&] { return task.isReady(); }));
    EXPECT_EQ(fixture.checker.state(), UpdateCheckState::error(unreachable));
    EXPECT_EQ(fixture.alerts.shown.size(), 1);
}

TEST(UpdateChecker, RedirectsAreFollowedOnlyOverHttps)
{
    LoopbackHttpServer plain(LoopbackHttpServer::Transport::plain);
    // The plain server offers a valid newer manifest, so following the redirect would show as an
    // available update instead of an error.
    plain.serve("/updates.json", { { 200, manifestFixture("newer.json"), {} } });
    const struct {
        const char* name;
        // "/moved.json" is relative and resolves against the https feed, so it stays on https; the
        // other row gives a full http URL.
        QByteArray location;
        UpdateCheckState state;
    } cases[] = {
        { "to https", "/moved.json", UpdateCheckState::updateAvailable(fixtureManifest("newer.json")) },
        { "to http", plain.url("/updates.json").toEncoded(), UpdateCheckState::error(unreachable) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFixture fixture;
        fixture.server.serve("/updates.json", { { 302, {}, c.location } });
        fixture.server.serve("/moved.json", { { 200, manifestFixture("newer.json"), {} } });

        fixture.check(false);

        EXPECT_EQ(fixture.checker.state(), c.state);
    }
    // The error state alone could also come from a hop that was made and then failed; the empty
    // list shows that none was made.
    EXPECT_TRUE(plain.requests.isEmpty());
}

TEST(UpdateChecker, OnlyAnHttpsFeedIsAsked)
{
    LoopbackHttpServer plain(LoopbackHttpServer::Transport::plain);
    plain.serve("/updates.json", { { 200, manifestFixture("newer.json"), {} } });
    UpdateFixture fixture;
    // A second checker with a plain http feed; the fixture only lends it the workspace, the client
    // and the alerts.
    UpdateChecker checker(plain.url("/updates.json"), fixture.workspace, fixture.http, fixture.alerts);

    QCoro::Task<> task = checker.checkForUpdates(false);
    ASSERT_TRUE(runUntil([&] { return task.isReady(); }));

    EXPECT_EQ(checker.state(), UpdateCheckState::error(unreachable));
    EXPECT_TRUE(plain.requests.isEmpty());
}

TEST(UpdateChecker, AServerTheSystemDoesNotTrustIsAFailure)
{
    UpdateFixture fixture;
    fixture.serveFeed(200, manifestFixture("newer.json"));
    // Built without trustingClientConfiguration(), so nothing vouches for the server's self-signed
    // certificate.
    NetworkHttpClient systemTrust(fixture.clock);
    UpdateChecker checker(
        fixture.server.url("/updates.json"), fixture.workspace, systemTrust, fixture.alerts);

    QCoro::Task<> task = checker.checkForUpdates(false);
    ASSERT_TRUE(runUntil([&] { return task.isReady(); }));

    EXPECT_EQ(checker.state(), UpdateCheckState::error(unreachable));
    // The TLS handshake comes before any HTTP, so a refused certificate means the server never
    // reads a request.
    EXPECT_TRUE(fixture.server.requests.isEmpty());
}
