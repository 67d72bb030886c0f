#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace tuckbay {

// The update feed's document: the newest published version and where to download it.
struct AppUpdateManifest {
    QString version;
    std::optional<QString> build;
    std::optional<QString> releaseDate;
    // Always an https URL with a host, since the system is asked to open it.
    QUrl downloadUrl;
    std::optional<QString> notes;

    // None unless the body is one JSON object with a string "version" and an https "downloadUrl";
    // "build", "releaseDate" and "notes" may be absent or null but are otherwise strings. Other keys are
    // ignored.
    static std::optional<AppUpdateManifest> fromJson(const QByteArray& body);
    // The same keys, absent optional fields left out.
    QJsonObject toJson() const;

    friend bool operator==(const AppUpdateManifest&, const AppUpdateManifest&) = default;
};

} // namespace tuckbay
