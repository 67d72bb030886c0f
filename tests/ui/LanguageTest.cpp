/*
 * Installs catalogues by locale name and looks up texts by context and source text, with no window
 * built. The installed catalogue is shared by the whole process, so the fixture goes back to
 * English after each test.
 */
#include "ui/common/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <gmock/gmock.h>

using namespace tuckbay::ui;

namespace {

// When no catalogue has the text, translate() returns the source text, so an English answer can
// also mean that nothing was found.
QString settingsTitle()
{
    return QCoreApplication::translate("tuckbay::ui::SettingsWindowController", "Tuckbay Settings");
}

class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Language::install(QStringLiteral("en"));
        qputenv("TUCKBAY_LOCALE", m_chosenLocale);
    }

    // Read when the fixture is built, before a test body can change the variable.
    const QByteArray m_chosenLocale = qgetenv("TUCKBAY_LOCALE");
};

TEST_F(LanguageTest, aLocaleWithACatalogueShowsItsLanguageAndOneWithoutStaysEnglish)
{
    ASSERT_TRUE(Language::install(QStringLiteral("de_DE")));
    EXPECT_EQ(settingsTitle(), "Tuckbay-Einstellungen");
    // The plural forms of each language, from its catalogue.
    EXPECT_EQ(QCoreApplication::translate(
                  "tuckbay::xdg::TrayHidingStatus", "Hiding %n item(s) from the panel", nullptr, 1),
        "1 Objekt in der Leiste ausgeblendet");

    // Another language replaces German rather than sitting under it.
    EXPECT_FALSE(Language::install(QStringLiteral("ja_JP")));
    // install() returned false and German is gone all the same: a locale without a catalogue still
    // removes the one before it.
    EXPECT_EQ(settingsTitle(), "Tuckbay Settings");

    // English needs a catalogue too, for its plurals: the source text alone would give "1
    // item(s)".
    ASSERT_TRUE(Language::install(QStringLiteral("en")));
    for (const auto& [count, text] :
        { std::pair { 1, "Hiding 1 item from the panel" }, std::pair { 2, "Hiding 2 items from the panel" } })
        EXPECT_EQ(QCoreApplication::translate(
                      "tuckbay::xdg::TrayHidingStatus", "Hiding %n item(s) from the panel", nullptr, count),
            text);
}

TEST_F(LanguageTest, theEnvironmentChoosesTheLocaleBeforeTheSystem)
{
    // With the variable gone the system's locale decides; once it is set again, it wins.
    qunsetenv("TUCKBAY_LOCALE");
    EXPECT_EQ(Language::startupLocaleName(), QLocale::system().name());
    qputenv("TUCKBAY_LOCALE", "pseudo");
    EXPECT_EQ(Language::startupLocaleName(), Language::pseudoLocaleName());
}

// The pseudo catalogue lengthens and accents the words but leaves what the program fills in or the
// toolkit reads: placeholders, plural counts, mnemonics and escaped ampersands.
TEST_F(LanguageTest, thePseudoCatalogueKeepsPlaceholdersAndMnemonics)
{
    ASSERT_TRUE(Language::install(Language::pseudoLocaleName()));
    // The numbers are filled in after the translation, so the counters come out right only if %1
    // and %2 survived it. The tildes at the end are the added length.
    const QString counters
        = QCoreApplication::translate("tuckbay::ui::ShelfPanelModel", "%1 visible · %2 tucked").arg(7).arg(9);
    EXPECT_THAT(counters.toStdString(), ::testing::MatchesRegex("7 víšíblé · 9 túçkéd( ~+)+"));
    EXPECT_THAT(QCoreApplication::translate(
                    "tuckbay::xdg::TrayHidingStatus", "Hiding %n item(s) from the panel", nullptr, 3)
                    .toStdString(),
        ::testing::StartsWith("Hídíñg 3 ítémš"));
    EXPECT_THAT(
        QCoreApplication::translate("tuckbay::sim::SimulatedMacWindow", "Privacy && Security").toStdString(),
        ::testing::StartsWith("Príváçý && Šéçúrítý ~"));
    const QString source = QStringLiteral("Show tucked item count next to Tuckbay icon");
    const QString pseudo = QCoreApplication::translate("tuckbay::ui::SettingsView", qPrintable(source));
    // The source has 43 characters, and 43 × 1.4 is 60.2, so the pseudo text needs at least 61.
    EXPECT_GE(pseudo.size(), source.size() * 1.4);
}

} // namespace
