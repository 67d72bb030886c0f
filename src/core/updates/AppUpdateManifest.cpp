#include "core/updates/AppUpdateManifest.h"

#include "core/models/JsonFields.h"
#include "core/updates/HttpClient.h"

#include <QJsonDocument>

namespace tuckbay {

namespace {

    // Absent or null gives an empty field; a value of another type fails the document.
    std::optional<std::optional<QString>> readOptionalString(const QJsonObject& object, QLatin1StringView key)
    {
        return json::readOptional<std::optional<QString>>(
            object, key, std::nullopt, [](const QJsonValue& value) -> std::optional<std::optional<QString>> {
                if (!value.isString())
                    return std::nullopt;
                return std::optional(value.toString());
            });
    }

    std::optional<QUrl> readHttpsURL(const QJsonValue& value)
    {
        const std::optional<QString> text = json::readString(value);
        if (!text)
            return std::nullopt;
        const QUrl url(*text, QUrl::StrictMode);
        if (!isHttpsURL(url))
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

    const std::optional<QString> version = json::readString(object.value(QLatin1StringView("version")));
    const auto build = readOptionalString(object, QLatin1StringView("build"));
    const auto releaseDate = readOptionalString(object, QLatin1StringView("releaseDate"));
    const std::optional<QUrl> downloadUrl = readHttpsURL(object.value(QLatin1StringView("downloadUrl")));
    const auto notes = readOptionalString(object, QLatin1StringView("notes"));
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
