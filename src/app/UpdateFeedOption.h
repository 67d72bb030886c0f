#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QUrl>

class QCommandLineParser;

namespace tuckbay {

// "--update-feed URL": another feed than the build's, for testing against a local server and for
// private mirrors.
QCommandLineOption updateFeedOption();

struct UpdateFeedChoice {
    QUrl feedURL;
    // Not empty when the option's value is refused; the application then stops with it.
    QString error;
};

// The feed the option names, else the build's default. Only an https URL with a host is accepted.
UpdateFeedChoice chooseUpdateFeed(const QCommandLineParser& parser);

} // namespace tuckbay
