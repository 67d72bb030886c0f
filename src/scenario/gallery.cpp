/*
 * Writes pictures of Tuckbay on a simulated desktop into a folder, first light, then dark. After
 * the locale, the scenario and the folder are settled, each pass runs a Gallery twice, the second
 * time on a copy of the scenario with another bundle path. Both hand their pictures to the same
 * callback, which writes the file and prints its path. The exit code is 2 for a locale or scenario
 * that cannot be used and 1 when the folder or a picture cannot be written.
 */
#include "scenario/Gallery.h"

#include "sim/ScenarioReader.h"
#include "ui/common/Language.h"
#include "ui/common/Symbols.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>

using namespace tuckbay;

int main(int argc, char** argv)
{
    // Qt reads these variables while the QApplication is constructed, so they have to be set
    // before it. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures for high-density screens.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    // Fusion is drawn by Qt itself, so the pictures do not take on the host's native style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ui::Symbols::useIconTheme();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes pictures of Tuckbay's shelf in its main states, its settings and its walkthrough, light and "
        "dark, on a simulated desktop."));
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
        QStringLiteral("The desktop (JSON) to picture Tuckbay on."), QStringLiteral("file"),
        QStringLiteral("scenarios/default.json"));
    const QCommandLineOption outOption(QStringLiteral("out"),
        QStringLiteral("Write the pictures into <folder>."), QStringLiteral("folder"),
        QStringLiteral("screenshots"));
    const QCommandLineOption localeOption(QStringLiteral("locale"),
        QStringLiteral("Show Tuckbay in the language of <name> (de, en, pseudo) instead of the system's."),
        QStringLiteral("name"));
    parser.addOptions({ scenarioOption, outOption, localeOption });
    parser.process(app);

    const QString locale
        = parser.isSet(localeOption) ? parser.value(localeOption) : ui::Language::startupLocaleName();
    // Only a locale asked for on the command line has to exist; without a catalogue for the
    // system's language the run goes on.
    if (!ui::Language::install(locale) && parser.isSet(localeOption)) {
        std::fprintf(stderr, "tuckbay-gallery: no catalogue for the locale %s\n", qPrintable(locale));
        return 2;
    }
    const sim::ScenarioReader::Result read = sim::ScenarioReader::readFile(parser.value(scenarioOption));
    if (!read.scenario) {
        std::fprintf(stderr, "tuckbay-gallery: %s\n", qPrintable(read.error));
        return 2;
    }
    const QDir out(parser.value(outOption));
    // Makes the folder with any missing parents; one that exists already is no error.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tuckbay-gallery: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    bool failed = false;
    for (const bool dark : { false, true }) {
        const auto save = [&](const QString& name, QWidget*, const QImage& picture) {
            const QString path
                = out.filePath(name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
            // A failed write is only noted, so the remaining pictures are still tried and the exit
            // code tells of it at the end.
            if (!picture.save(path)) {
                std::fprintf(stderr, "tuckbay-gallery: cannot write %s\n", qPrintable(path));
                failed = true;
                return;
            }
            std::printf("%s\n", qPrintable(path));
        };
        Gallery(*read.scenario, dark, save).run();
        // A copy, because the dark pass needs the scenario as it was read.
        sim::Scenario elsewhere = *read.scenario;
        elsewhere.tuckbay.bundlePath = QStringLiteral("/Users/you/Downloads/Tuckbay.app");
        Gallery(elsewhere, dark, save).runOutsideApplications();
    }
    return failed ? 1 : 0;
}
