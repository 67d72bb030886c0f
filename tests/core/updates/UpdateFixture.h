/*
 * Wires a real UpdateChecker and HTTP client to a loopback server, a manual clock, a fake
 * workspace and scripted alerts. A test sets the feed's answer and the fakes' fields, calls
 * check(), and then reads the checker's state and what the fakes recorded. The helpers around the
 * fixture load JSON files, hold the message expected for a failed check and print states in failed
 * assertions.
 */
#pragma once

#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "core/platform/Workspace.h"
#include "core/updates/AlertPresenter.h"
#include "core/updates/LoopbackHttpServer.h"
#include "core/updates/NetworkHttpClient.h"
#include "core/updates/UpdateChecker.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace tuckbay::test {

inline QByteArray manifestFixture(const QString& name)
{
    // The macro has to expand to a string literal, since it is joined to the next one at compile
    // time.
    QFile file(QStringLiteral(TUCKBAY_TEST_DATA_DIR "/updates/") + name);
    // ADD_FAILURE does not return: the test is marked as failed, and reading the unopened file
    // then gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// Tuckbay's own bundle, whose information dictionary gives the running version (or nothing), and the
// URLs the system was asked to open.
class FakeWorkspace final : public Workspace {
public:
    QList<RunningApplication> runningApplications() override { return {}; }
    std::optional<RunningApplication> runningApplication(qint32) override { return std::nullopt; }
    RunningApplication currentApplication() override
    {
        return { 201, QStringLiteral("com.quaywright.tuckbay"), QStringLiteral("Tuckbay"), bundlePath, {} };
    }
    std::optional<RunningApplication> menuBarOwningApplication() override { return std::nullopt; }
    QString operatingSystemVersionString() override { return QStringLiteral("Version 27.0"); }
    bool activate(qint32) override { return false; }
    bool openURL(const QUrl& url) override
    {
        openedURLs.append(url);
        return true;
    }
    QImage iconForFile(const QString&) override { return {}; }
    std::optional<QVariantMap> bundleInfoDictionary(const QString& path) override
    {
        // A QString never equals an empty optional, so with `bundlePath` unset no path has a
        // dictionary.
        if (path != bundlePath)
            return std::nullopt;
        return info;
    }

    std::optional<QString> bundlePath = QStringLiteral("/Applications/Tuckbay.app");
    QVariantMap info { { QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0.0") } };
    QList<QUrl> openedURLs;
};

// Answers every alert at once with the scripted button, and keeps what was shown together with the
// checker's state at that moment.
class ScriptedAlerts final : public AlertPresenter {
public:
    QCoro::Task<int> runModal(Alert alert) override
    {
        shown.append(alert);
        // Without a checker the alert is kept but no state is, so the two lists match by index
        // only if `checker` was set before the first alert.
        if (checker)
            statesWhenShown.append(checker->state());
        co_return answer;
    }

    int answer = 0;
    const UpdateChecker* checker = nullptr;
    QList<Alert> shown;
    QList<UpdateCheckState> statesWhenShown;
};

// A checker on virtual time whose feed is a loopback HTTPS server that only this test trusts.
struct UpdateFixture {
    // The checker takes the alerts when it is built, so the pointer back can only be set once both
    // exist.
    UpdateFixture() { alerts.checker = &checker; }

    // Runs one check to its end.
    void check(bool presentAlert = true)
    {
        // The clock stands still here, so a feed that never answers cannot reach its time limit; a
        // test of that has to advance the clock itself.
        QCoro::Task<> task = checker.checkForUpdates(presentAlert);
        EXPECT_TRUE(runUntil([&] { return task.isReady(); })) << "the check did not end";
    }

    void serveFeed(int status, const QByteArray& body)
    {
        server.serve("/updates.json", { { status, body, {} } });
    }

    // Members are built in this order and destroyed in reverse. The clock needs `tasks`, the
    // client needs the clock, and the checker needs the server's URL and the three members above
    // it, so it stays last.
    TaskRunner tasks;
    ManualClock clock { tasks };
    LoopbackHttpServer server;
    NetworkHttpClient http { clock, LoopbackHttpServer::trustingClientConfiguration() };
    FakeWorkspace workspace;
    ScriptedAlerts alerts;
    UpdateChecker checker { server.url(QStringLiteral("/updates.json")), workspace, http, alerts };
};

// Computed at program start, so other global initializers must not rely on it.
inline const QString unreachable
    = QStringLiteral("Unable to reach %1. Check your internet connection and try again.")
          .arg(UpdateChecker::defaultFeedURL().host());

} // namespace tuckbay::test

namespace tuckbay {

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// UpdateCheckState and not in tuckbay::test.
inline void PrintTo(const UpdateCheckState& state, std::ostream* out)
{
    std::visit(
        [out](const auto& value) {
            using Case = std::decay_t<decltype(value)>;
            // The last branch takes whatever case is left and reads its `message`; a new case
            // without that field does not compile until it gets a branch here.
            if constexpr (std::is_same_v<Case, UpdateCheckState::Idle>)
                *out << "idle";
            else if constexpr (std::is_same_v<Case, UpdateCheckState::Checking>)
                *out << "checking";
            else if constexpr (std::is_same_v<Case, UpdateCheckState::UpToDate>)
                *out << "upToDate(" << value.currentVersion.toStdString() << ")";
            else if constexpr (std::is_same_v<Case, UpdateCheckState::UpdateAvailable>)
                *out << "updateAvailable(" << value.manifest.version.toStdString() << ")";
            else
                *out << "error(" << value.message.toStdString() << ")";
        },
        state.value);
}

} // namespace tuckbay
