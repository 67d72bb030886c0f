/*
 * Reads an update manifest out of a JSON body and writes one back to JSON. Small readers check one
 * value at a time and answer none for a value they refuse. Parsing runs them over the five known
 * keys and yields a manifest only when none of them refused, so a caller never sees a half-filled
 * one. Writing leaves out the optional fields that are empty, which parsing reads back as empty.
 */
#include "core/updates/AppUpdateManifest.h"

#include "core/common/BoundedText.h"
#include "core/models/JsonFields.h"
#include "core/updates/HttpClient.h"

#include <QJsonDocument>

namespace tuckbay {

namespace {

    std::optional<QString> readLabel(const QJsonValue& value)
    {
        const std::optional<QString> text = json::readString(value);
        if (!text || text->size() > AppUpdateManifest::longestLabel)
            return std::nullopt;
        return text;
    }

    // Long notes are shortened where a long label is refused: notes are only shown, so losing
    // their end does not spoil the update itself.
    std::optional<QString> readNotes(const QJsonValue& value)
    {
        const std::optional<QString> text = json::readString(value);
        if (!text || text->size() <= AppUpdateManifest::longestNotes)
            return text;
        return boundedText(*text, AppUpdateManifest::longestNotes) + QStringLiteral("…");
    }

    // Absent or null gives an empty field; a value that `read` refuses fails the document.
    std::optional<std::optional<QString>> readOptional(
        const QJsonObject& object, QLatin1StringView key, std::optional<QString> (*read)(const QJsonValue&))
    {
        // The two layers of optional differ in meaning: an outer none is a refusal, while an outer
        // value holding none is a key that was absent or null. A "build" of null passes as empty;
        // a "build" of 7 fails the document.
        return json::readOptional<std::optional<QString>>(object, key, std::nullopt,
            [read](const QJsonValue& value) -> std::optional<std::optional<QString>> {
                const std::optional<QString> text = read(value);
                if (!text)
                    return std::nullopt;
                return std::optional(*text);
            });
    }

    std::optional<QUrl> readHttpsURL(const QJsonValue& value)
    {
        const std::optional<QString> text = json::readString(value);
        if (!text)
            return std::nullopt;
        // Strict parsing makes a malformed address invalid instead of repairing it, and
        // isHttpsURL() then refuses it.
        const QUrl url(*text, QUrl::StrictMode);
        // The host is the only part of the authority that may hold an "@" once user information is gone.
        if (!isHttpsURL(url) || url.authority().contains(QLatin1Char('@')))
            return std::nullopt;
        return url;
    }

} // namespace

std::optional<AppUpdateManifest> AppUpdateManifest::fromJson(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    const std::optional<QString> version = readLabel(object.value(QLatin1StringView("version")));
    const auto build = readOptional(object, QLatin1StringView("build"), readLabel);
    const auto releaseDate = readOptional(object, QLatin1StringView("releaseDate"), readLabel);
    const std::optional<QUrl> downloadUrl = readHttpsURL(object.value(QLatin1StringView("downloadUrl")));
    const auto notes = readOptional(object, QLatin1StringView("notes"), readNotes);
    // For the optional keys this tests the outer layer only, so an absent key passes; the
    // dereference below hands on the inner optional.
    if (!version || !build || !releaseDate || !downloadUrl || !notes)
        return std::nullopt;
    return AppUpdateManifest { *version, *build, *releaseDate, *downloadUrl, *notes };
}

QJsonObject AppUpdateManifest::toJson() const
{
    QJsonObject object { { QStringLiteral("version"), version },
        { QStringLiteral("downloadUrl"), downloadUrl.toString() } };
    const auto insertPresent = [&object](const QString& key, const std::optional<QString>& value) {
        if (value)
            object.insert(key, *value);
    };
    insertPresent(QStringLiteral("build"), build);
    insertPresent(QStringLiteral("releaseDate"), releaseDate);
    insertPresent(QStringLiteral("notes"), notes);
    return object;
}

} // namespace tuckbay
