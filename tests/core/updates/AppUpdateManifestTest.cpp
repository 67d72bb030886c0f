#include "core/updates/UpdateFixture.h"

#include <QJsonDocument>

using namespace tuckbay;
using namespace tuckbay::test;

TEST(AppUpdateManifest, ReadsEveryFieldAndWritesTheSameKeysBack)
{
    const std::optional<AppUpdateManifest> manifest
        = AppUpdateManifest::fromJson(manifestFixture("newer.json"));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(*manifest,
        (AppUpdateManifest { "1.2.0", "120", "2026-02-01",
            QUrl("https://tuckbay.quaywright.com/download/Tuckbay-1.2.0.dmg"),
            "Faster discovery.\nShelves remember their order." }));
    EXPECT_EQ(AppUpdateManifest::fromJson(QJsonDocument(manifest->toJson()).toJson()), manifest);

    const std::optional<AppUpdateManifest> bare
        = AppUpdateManifest::fromJson(manifestFixture("notes-null.json"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->toJson().keys(), QStringList({ "downloadUrl", "version" }));
}

TEST(AppUpdateManifest, RefusesDocumentsWithoutAVersionOrAnHttpsDownloadAndMistypedFields)
{
    const QByteArray link = R"("downloadUrl": "https://example.com/T.dmg")";
    const auto labelled = [&](const char* key, qsizetype length) {
        return "{\"" + QByteArray(key) + "\": \"" + QByteArray(length, '9') + "\", \"version\": \"2.0\", "
            + link + "}";
    };
    const struct {
        QByteArray json;
        bool valid;
    } cases[] = {
        { R"({"version": "2.0", )" + link + "}", true },
        { R"({"version": "2.0", "future": [1, 2], )" + link + "}", true },
        { R"({"version": "", )" + link + "}", true },
        { R"({"version": "2.0", "build": null, "releaseDate": null, "notes": null, )" + link + "}", true },
        { R"({"version": "2.0", "downloadUrl": "https://example.com:8443/a%20b?x=1#y"})", true },
        { "{" + link + "}", false },
        { R"({"version": 2.0, )" + link + "}", false },
        { R"({"version": null, )" + link + "}", false },
        { R"({"version": "2.0", "build": 120, )" + link + "}", false },
        { R"({"version": "2.0", "releaseDate": {}, )" + link + "}", false },
        { R"({"version": "2.0", "notes": ["a"], )" + link + "}", false },
        { R"({"version": "2.0"})", false },
        { R"({"version": "2.0", "downloadUrl": null})", false },
        { R"({"version": "2.0", "downloadUrl": 7})", false },
        { R"({"version": "2.0", "downloadUrl": ""})", false },
        { R"({"version": "2.0", "downloadUrl": "not a url"})", false },
        { R"({"version": "2.0", "downloadUrl": "/download/T.dmg"})", false },
        { R"({"version": "2.0", "downloadUrl": "https://"})", false },
        { R"({"version": "2.0", "downloadUrl": "https://exa mple.com/"})", false },
        { R"({"version": "2.0", "downloadUrl": "http://example.com/T.dmg"})", false },
        { R"({"version": "2.0", "downloadUrl": "HTTPS://example.com/T.dmg"})", true },
        { R"({"version": "2.0", "downloadUrl": "file:///Applications/Calculator.app"})", false },
        { R"j({"version": "2.0", "downloadUrl": "javascript:alert(1)"})j", false },
        { R"({"version": "2.0", "downloadUrl": "x-apple.systempreferences:com.apple.preference.security"})",
            false },
        { R"([{"version": "2.0", )" + link + "}]", false },
        { R"("2.0")", false },
        { R"({"version": "2.0", )" + link + "} trailing", false },
        { "", false },
        // User information makes a link read as one host and lead to another.
        { R"({"version": "2.0", "downloadUrl": "https://expected-host@elsewhere.example/x.dmg"})", false },
        { R"({"version": "2.0", "downloadUrl": "https://user:secret@example.com/T.dmg"})", false },
        { R"({"version": "2.0", "downloadUrl": "https://@example.com/T.dmg"})", false },
        { R"({"version": "2.0", "downloadUrl": "https://example.com/T.dmg?from=a@b"})", true },
        { labelled("build", AppUpdateManifest::longestLabel), true },
        { labelled("build", AppUpdateManifest::longestLabel + 1), false },
        { labelled("releaseDate", AppUpdateManifest::longestLabel + 1), false },
        { R"({"version": ")" + QByteArray(AppUpdateManifest::longestLabel + 1, '9') + "\", " + link + "}",
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        EXPECT_EQ(AppUpdateManifest::fromJson(c.json).has_value(), c.valid);
    }
}

TEST(AppUpdateManifest, NotesLongerThanAnAlertShowsAreCut)
{
    const QString longest(AppUpdateManifest::longestNotes, u'n');
    const auto notesOf = [](const QString& notes) {
        const QJsonObject document { { "version", "2.0" }, { "downloadUrl", "https://example.com/T.dmg" },
            { "notes", notes } };
        return AppUpdateManifest::fromJson(QJsonDocument(document).toJson())->notes;
    };
    EXPECT_EQ(notesOf(longest), longest);
    EXPECT_EQ(notesOf(longest + QString(900'000, u'x')), longest + "…");
}
