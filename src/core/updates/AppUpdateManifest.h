#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace tuckbay {

// The update feed's document: the newest published version and where to download it.
struct AppUpdateManifest {
    // A version, build or release date longer than this is none, and the document is refused.
    static constexpr qsizetype longestLabel = 64;
    // Longer notes are cut to this many code units and "…": the alert shows them whole.
    static constexpr qsizetype longestNotes = 4000;

    QString version;
    std::optional<QString> build;
    std::optional<QString> releaseDate;
    // Always an https URL with a host and without user information ("https://trusted@elsewhere/" goes
    // elsewhere), since the system is asked to open it.
    QUrl downloadUrl;
    std::optional<QString> notes;

    // None unless the body is one JSON object with a string "version" and an https "downloadUrl";
    // "build", "releaseDate" and "notes" may be absent or null but are otherwise strings. Other keys are
    // ignored. The texts are bounded as above.
    static std::optional<AppUpdateManifest> fromJson(const QByteArray& body);
    // The same keys, absent optional fields left out.
    QJsonObject toJson() const;

    friend bool operator==(const AppUpdateManifest&, const AppUpdateManifest&) = default;
};

} // namespace tuckbay
