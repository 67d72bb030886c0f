#pragma once

#include "core/async/Clock.h"
#include "core/updates/AppUpdateManifest.h"
#include "core/updates/UpdateCheckState.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

namespace tuckbay {

class AlertPresenter;
class HttpClient;
class Workspace;

// Finds out, when the user asks, whether a newer version has been published: fetches the feed's
// manifest, compares versions, keeps the outcome in `state` and, when asked, tells the user in a dialog
// from which the download page can be opened. Nothing is downloaded or installed here. Main thread only.
class UpdateChecker final : public QObject {
    Q_OBJECT

public:
    static constexpr Clock::Seconds requestTimeout { 12.0 };
    // A manifest is a few hundred bytes; a longer answer is not one.
    static constexpr qint64 maxManifestSize = 1024 * 1024;

    UpdateChecker(QUrl feedURL, Workspace& workspace, HttpClient& http, AlertPresenter& alerts,
        QObject* parent = nullptr);

    // The build's feed location, set when configuring the build.
    static QUrl defaultFeedURL();
    // Dotted versions compared number by number; a piece that is not a plain integer counts as 0.
    static bool isVersion(const QString& version, const QString& newerThan);

    const UpdateCheckState& state() const { return m_state; }
    // The running application's marketing version, "1.0.0" when its bundle does not say.
    QString currentVersion() const;

    // Runs one check unless one is running already, and with `presentAlert` ends only once its dialog
    // is dismissed. The state is set before any dialog shows.
    QCoro::Task<> checkForUpdates(bool presentAlert);

signals:
    void stateChanged();

private:
    void setState(UpdateCheckState state);
    QCoro::Task<> showUpdateAvailableAlert(AppUpdateManifest manifest);
    QCoro::Task<> showUpToDateAlert();
    QCoro::Task<> showErrorAlert(QString message);

    UpdateCheckState m_state = UpdateCheckState::idle();
    const QUrl m_feedURL;
    Workspace& m_workspace;
    HttpClient& m_http;
    AlertPresenter& m_alerts;
};

} // namespace tuckbay
