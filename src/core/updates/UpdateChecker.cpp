/*
 * Fetches the update feed, compares the version it names with the running one and publishes the
 * outcome as a state. A check passes through Checking, waits for the HTTP client, sets the final
 * state and then, if asked, shows a matching alert. Only the alert for an available update leads
 * to an action: opening the download address. The waits are coroutine suspensions during which the
 * checker may be destroyed, so members are used after one only once a guarded pointer has been
 * tested.
 */
#include "core/updates/UpdateChecker.h"

#include "core/common/AssignIfChanged.h"
#include "core/platform/Workspace.h"
#include "core/updates/AlertPresenter.h"
#include "core/updates/DefaultUpdateFeed.h"
#include "core/updates/HttpClient.h"

#include <QPointer>
#include <QRegularExpression>

namespace tuckbay {

namespace {

    // A piece that is not wholly an integer, or does not fit in 64 bits, counts as 0. So
    // "1.2.3-beta" reads as 1, 2, 0.
    qint64 versionPiece(const QString& piece)
    {
        static const QRegularExpression integer(
            QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
        if (!integer.match(piece).hasMatch())
            return 0;
        bool fits = false;
        const qint64 number = piece.toLongLong(&fits);
        return fits ? number : 0;
    }

    QList<qint64> versionPieces(const QString& version)
    {
        QList<qint64> pieces;
        // Empty parts are dropped, not counted as zero: "1..2" reads as 1, 2.
        for (const QString& piece : version.split(QLatin1Char('.'), Qt::SkipEmptyParts))
            pieces.append(versionPiece(piece));
        return pieces;
    }

    std::optional<AppUpdateManifest> manifestFrom(const HttpResponse& response)
    {
        if (response.failure != HttpResponse::Failure::none)
            return std::nullopt;
        // An answer without a status code is let through, and its body decides.
        if (response.statusCode && (*response.statusCode < 200 || *response.statusCode > 299))
            return std::nullopt;
        return AppUpdateManifest::fromJson(response.body);
    }

    // Names the published feed's host even when --update-feed chose another: that option is for testing
    // and private mirrors, and a user knows Tuckbay's own site, not a mirror's or a test server's address.
    QString failureMessage()
    {
        return UpdateChecker::tr("Unable to reach %1. Check your internet connection and try again.")
            .arg(UpdateChecker::defaultFeedURL().host());
    }

} // namespace

UpdateChecker::UpdateChecker(
    QUrl feedURL, Workspace& workspace, HttpClient& http, AlertPresenter& alerts, QObject* parent)
    : QObject(parent)
    , m_feedURL(std::move(feedURL))
    , m_workspace(workspace)
    , m_http(http)
    , m_alerts(alerts)
{
}

QUrl UpdateChecker::defaultFeedURL()
{
    return QUrl(QStringLiteral(TUCKBAY_UPDATE_FEED_URL));
}

// Compares piece by piece as numbers, and the first difference decides: "1.10" is newer than "1.9"
// because 10 exceeds 9. Equal versions are not newer.
bool UpdateChecker::isVersion(const QString& version, const QString& newerThan)
{
    const QList<qint64> a = versionPieces(version);
    const QList<qint64> b = versionPieces(newerThan);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter version is padded with zeros, so "1.2" and "1.2.0" are equal.
        const qint64 left = a.value(i, 0);
        const qint64 right = b.value(i, 0);
        if (left != right)
            return left > right;
    }
    return false;
}

QString UpdateChecker::currentVersion() const
{
    const std::optional<QString> bundlePath = m_workspace.currentApplication().bundlePath;
    const std::optional<QVariantMap> info
        = bundlePath ? m_workspace.bundleInfoDictionary(*bundlePath) : std::nullopt;
    const QVariant version = info ? info->value(QStringLiteral("CFBundleShortVersionString")) : QVariant();
    // Covers a missing bundle path, a missing dictionary and a value that is not a string; all
    // fall back to a fixed version, so the comparison always has something to work with.
    if (version.typeId() != QMetaType::QString)
        return QStringLiteral("1.0.0");
    return version.toString();
}

QCoro::Task<> UpdateChecker::checkForUpdates(bool presentAlert)
{
    // One check at a time: a call made during another returns at once and shows no alert, even
    // when it asked for one.
    if (m_state == UpdateCheckState::checking())
        co_return;
    setState(UpdateCheckState::checking());

    const QPointer<UpdateChecker> self(this);
    // Read once before the wait, so the user agent, the comparison and the UpToDate state agree on
    // one version.
    const QString version = currentVersion();
    HttpRequest request { m_feedURL, "Tuckbay/" + version.toUtf8(), requestTimeout, maxManifestSize };
    const HttpResponse response = co_await m_http.get(std::move(request));
    if (!self)
        co_return;

    const std::optional<AppUpdateManifest> manifest = manifestFrom(response);
    if (!manifest) {
        const QString message = failureMessage();
        // The state is set before the alert in all three outcomes, so receivers learn the result
        // while the dialog is still open. As the state is no longer Checking, a new check may
        // start meanwhile.
        setState(UpdateCheckState::error(message));
        if (presentAlert)
            co_await showErrorAlert(message);
    } else if (isVersion(manifest->version, version)) {
        setState(UpdateCheckState::updateAvailable(*manifest));
        if (presentAlert)
            co_await showUpdateAvailableAlert(*manifest);
    } else {
        setState(UpdateCheckState::upToDate(version));
        if (presentAlert)
            co_await showUpToDateAlert();
    }
}

void UpdateChecker::setState(UpdateCheckState state)
{
    assignIfChanged(this, m_state, std::move(state), &UpdateChecker::stateChanged);
}

// Takes the manifest by value: the coroutine keeps its own copy, so the download address stays
// valid however long the alert is open.
QCoro::Task<> UpdateChecker::showUpdateAvailableAlert(AppUpdateManifest manifest)
{
    // Passing both texts to a single arg() call replaces the markers in one pass, so a "%1" inside
    // the notes is shown as written.
    const QString informative = manifest.notes && !manifest.notes->isEmpty()
        ? tr("You are currently running Tuckbay %1.\n\nWhat's new:\n%2")
              .arg(currentVersion(), *manifest.notes)
        : tr("You are currently running Tuckbay %1.").arg(currentVersion());
    Alert alert { Alert::Style::informational, tr("Tuckbay %1 is Available").arg(manifest.version),
        informative, { tr("Download Update"), tr("Later") } };
    const QPointer<UpdateChecker> self(this);
    const int button = co_await m_alerts.runModal(std::move(alert));
    // Index 0 is "Download Update", the first button above. "Later" gives 1 and closing the alert
    // gives -1, and neither opens anything.
    if (self && button == 0)
        m_workspace.openURL(manifest.downloadUrl);
}

QCoro::Task<> UpdateChecker::showUpToDateAlert()
{
    Alert alert { Alert::Style::informational, tr("You're Up to Date"),
        tr("Tuckbay %1 is currently the newest version available.").arg(currentVersion()), { tr("OK") } };
    // No member is used after this wait, so no guarded pointer is needed here or in the error
    // alert below.
    co_await m_alerts.runModal(std::move(alert));
}

QCoro::Task<> UpdateChecker::showErrorAlert(QString message)
{
    Alert alert { Alert::Style::warning, tr("Couldn't Check for Updates"), std::move(message), { tr("OK") } };
    co_await m_alerts.runModal(std::move(alert));
}

} // namespace tuckbay
