/*
 * Defines the command-line option that replaces the update feed and turns its parsed value into
 * either a URL or an error text. The parser must have been given the option and have parsed the
 * arguments before chooseUpdateFeed is called.
 */
#include "app/UpdateFeedOption.h"

#include "core/updates/HttpClient.h"
#include "core/updates/UpdateChecker.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace tuckbay {

QCommandLineOption updateFeedOption()
{
    return QCommandLineOption(QStringLiteral("update-feed"),
        QCoreApplication::translate(
            "UpdateFeedOption", "Check for updates at <url> (https only) instead of the built-in feed."),
        QStringLiteral("url"));
}

UpdateFeedChoice chooseUpdateFeed(const QCommandLineParser& parser)
{
    const QString name = updateFeedOption().names().constFirst();
    if (!parser.isSet(name))
        return { UpdateChecker::defaultFeedURL(), {} };
    const QString value = parser.value(name);
    // Strict parsing leaves a malformed value as an invalid URL instead of repairing it, so the
    // check below refuses it.
    const QUrl url(value, QUrl::StrictMode);
    if (!isHttpsURL(url))
        return { {},
            QCoreApplication::translate(
                "UpdateFeedOption", "--update-feed needs an https URL with a host, not \"%1\"")
                .arg(value) };
    return { url, {} };
}

} // namespace tuckbay
