/*
 * Runs one scenario file on the simulated desktop and reports the outcome as JSON or as a short
 * summary. main() reads the file and checks its Tuckbay steps before it prepares the runner, so a
 * bad scenario ends with exit code 2 and nothing played. Then runAll() plays the steps, or, with
 * --window, playLive() does so from a timer while the event loop serves the person at the menu
 * bar. Either way the report is taken from the runner's output() after the playing has ended. Exit
 * code 1 means that preparing the runner or writing the JSON failed.
 */
#include "scenario/SimulatedTuckbay.h"
#include "scenario/TuckbaySteps.h"
#include "sim/MenuBarWindow.h"
#include "sim/ScenarioReader.h"
#include "sim/ScenarioRunner.h"
#include "ui/common/Language.h"
#include "ui/common/Symbols.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

constexpr int badScenario = 2;
// How much virtual time passes per frame while a person watches.
constexpr double frameSeconds = 0.02;

// Returns the exit code, so that main() can report and leave in one statement.
int refuse(const QString& message)
{
    std::fprintf(stderr, "tuckbay-sim: %s\n", qPrintable(message));
    return badScenario;
}

// True only when the whole JSON was written; a short write counts as a failure, on stdout too.
bool writeOutput(const QJsonObject& output, const QString& path)
{
    const QByteArray json = QJsonDocument(output).toJson(QJsonDocument::Indented);
    if (path.isEmpty())
        return std::fwrite(json.constData(), 1, size_t(json.size()), stdout) == size_t(json.size());
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure on the
    // way leaves an earlier result under this path untouched.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit();
}

// What a person wants to see after a run: the menu bar as it shows, then what sits on each shelf.
QString summaryOf(const QJsonObject& output)
{
    QStringList lines;
    QStringList shown;
    QStringList pushedOff;
    // The conditional picks the list to append to, so both lists keep the left-to-right order of
    // the output.
    for (const QJsonValue& item : output.value(QStringLiteral("menuBar")).toArray())
        (item[QStringLiteral("shown")].toBool() ? shown : pushedOff)
            .append(item[QStringLiteral("id")].toString());
    lines << QStringLiteral("Menu bar, left to right:")
          << QStringLiteral("  ") + shown.join(QStringLiteral("  "));
    if (!pushedOff.isEmpty())
        lines << QStringLiteral("Not shown:") << QStringLiteral("  ") + pushedOff.join(QStringLiteral("  "));

    const QJsonObject store = output.value(QStringLiteral("store")).toObject();
    const QJsonObject assignments = store.value(QStringLiteral("assignments")).toObject();
    for (const QJsonValue& shelf : store.value(QStringLiteral("shelves")).toArray()) {
        const QString shelfID = shelf[QStringLiteral("id")].toString();
        // In the shelf's own order.
        std::vector<std::pair<qint64, QString>> entries;
        // Going through the live items rather than the assignments leaves out assignments whose
        // item is not there now. A live item without an assignment has an empty shelf ID here and
        // matches no shelf that has one.
        for (const QJsonValue& rawID : store.value(QStringLiteral("liveItems")).toArray()) {
            const QJsonValue assignment = assignments.value(rawID.toString());
            if (assignment[QStringLiteral("shelfID")].toString() != shelfID)
                continue;
            // An alias of nothing but spaces counts as none, and the application's name is shown.
            const QString alias = assignment[QStringLiteral("customAlias")].toString().trimmed();
            const QString name
                = alias.isEmpty() ? assignment[QStringLiteral("lastKnownAppName")].toString() : alias;
            entries.emplace_back(assignment[QStringLiteral("sortOrder")].toInteger(),
                QStringLiteral("%1 (%2)").arg(name, rawID.toString()));
        }
        // Stable, so that items with the same sortOrder stay in the order of liveItems: orders 2,
        // 1, 2 for a, b, c give b, a, c.
        std::stable_sort(
            entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList items;
        for (const auto& entry : entries)
            items.append(entry.second);
        lines << QStringLiteral("Shelf \"%1\":").arg(shelf[QStringLiteral("name")].toString())
              << QStringLiteral("  ")
                + (items.isEmpty() ? QStringLiteral("(empty)") : items.join(QStringLiteral("  ")));
    }
    lines << QStringLiteral("Engine: ")
            + output.value(QStringLiteral("engine"))[QStringLiteral("statusSummary")].toString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Plays the steps with virtual time following real time, so that a person can watch the menu bar.
void playLive(ScenarioRunner& runner, const Scenario& scenario)
{
    // The timer outlives this call, so the position and the remaining wait are shared pointers
    // that the callback keeps alive. The runner and the scenario are held by reference and have to
    // live until the event loop has ended.
    auto* timer = new QTimer(qApp);
    auto next = std::make_shared<size_t>(0);
    auto waitLeft = std::make_shared<double>(0);
    timer->callOnTimeout([&runner, &scenario, timer, next, waitLeft] {
        // A wait is paid off in slices of one frame, the last one cut to what is left: 0.05
        // seconds pass as 0.02, 0.02 and 0.01 on three ticks. Since the last slice equals the
        // rest, the remainder ends at exactly zero.
        if (*waitLeft > 0) {
            const double step = std::min(frameSeconds, *waitLeft);
            runner.runStep(step::Wait { step });
            *waitLeft -= step;
            return;
        }
        // Only the playing ends here; the event loop goes on, and the person can keep using the
        // bar.
        if (*next == scenario.steps.size()) {
            timer->stop();
            return;
        }
        // A wait only sets the time to pass, which starts with the next tick; any other step runs
        // whole within this one.
        const Step& step = scenario.steps[(*next)++];
        if (const auto* wait = std::get_if<step::Wait>(&step))
            *waitLeft = wait->seconds;
        else
            runner.runStep(step);
    });
    timer->start(int(frameSeconds * 1000));
}

} // namespace

int main(int argc, char** argv)
{
    // Looked for by hand, since the choice of platform below has to be made before the
    // QApplication exists, and the parser runs only after it.
    const bool window = [&] {
        for (int i = 1; i < argc; ++i) {
            if (qstrcmp(argv[i], "--window") == 0)
                return true;
        }
        return false;
    }();
    // Without a window to show, the run needs no display. A platform named in the environment is
    // kept.
    if (!window && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Symbols::useIconTheme();
    ui::Language::install(ui::Language::startupLocaleName());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs a desktop scenario on the simulated macOS desktop and prints what happened as JSON."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("scenario"), QStringLiteral("The scenario file (JSON)."));
    const QCommandLineOption out(
        QStringLiteral("out"), QStringLiteral("Write the JSON to <file>."), QStringLiteral("file"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Keep Tuckbay's files in <folder> instead of a fresh temporary one."),
        QStringLiteral("folder"));
    const QCommandLineOption live(QStringLiteral("window"),
        QStringLiteral(
            "Show the menu bar and play the steps in real time; Tuckbay's trigger opens the shelf. The JSON "
            "follows when the bar is closed (Control-Q)."));
    const QCommandLineOption summary(
        QStringLiteral("summary"), QStringLiteral("Print a short readable summary instead of the JSON."));
    parser.addOptions({ out, dataDir, live, summary });
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        return refuse(QStringLiteral("expected one scenario file; see --help"));

    const ScenarioReader::Result read = ScenarioReader::readFile(parser.positionalArguments().front());
    if (!read.scenario)
        return refuse(read.error);
    if (const std::optional<QString> problem = checkTuckbaySteps(*read.scenario))
        return refuse(*problem);

    ScenarioRunner runner(*read.scenario, parser.value(dataDir), &SimulatedTuckbay::start);
    if (!runner.prepare()) {
        std::fprintf(stderr, "tuckbay-sim: %s\n", qPrintable(runner.error()));
        return 1;
    }
    if (window) {
        // Declared after the runner and gone before the output is read, so the desktop and HID
        // events it refers to outlive it.
        MenuBarWindow menuBar(runner.platform().desktop(), runner.platform().hidEvents());
        // The bar has no frame to close it by.
        QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &menuBar), &QShortcut::activated,
            &menuBar, &QWidget::close);
        menuBar.show();
        // This only starts the timer; the first step is played once exec() runs the event loop.
        playLive(runner, *read.scenario);
        app.exec();
    } else {
        runner.runAll();
    }
    // The summary takes the place of the JSON altogether: with it, --out writes no file.
    if (parser.isSet(summary)) {
        std::fputs(qPrintable(summaryOf(runner.output())), stdout);
        return 0;
    }
    if (!writeOutput(runner.output(), parser.value(out))) {
        std::fprintf(stderr, "tuckbay-sim: cannot write %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    return 0;
}
