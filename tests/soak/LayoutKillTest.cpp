// Kills a process that saves changing layouts at random moments and checks what survives each kill: the
// layout on disk is the last one saved or the one being saved, whole, and the next start loads it and
// leaves nothing beside it.
//
//   tuckbay_layout_kill_test [--kills N] [--seed S]     (the saving process is the same program, --child)

#include "core/storage/ShelfStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

using namespace tuckbay;

namespace {

// Enough items that a save takes long enough for kills to land inside it.
constexpr int itemCount = 2000;
const QString markedItem = QStringLiteral("com.example.app0::main");

QString layoutPath(const QString& folder)
{
    return folder + QStringLiteral("/shelves.json");
}

// Each save gives the marked item the next number as its alias; 0 before the first.
int generationOf(const AssignmentMap& assignments)
{
    const auto found = assignments.find(markedItem);
    return found == assignments.end() ? -1 : found->second.customAlias.value_or(QStringLiteral("0")).toInt();
}

QList<LiveMenuBarItem> items()
{
    QList<LiveMenuBarItem> items;
    for (int index = 0; index < itemCount; ++index) {
        const QString bundle = QStringLiteral("com.example.app%1").arg(index);
        items.append(
            { { bundle, QStringLiteral("main") }, 100, bundle, QStringLiteral("Application %1").arg(index),
                std::nullopt, std::nullopt, QRectF(), false, 0, nullptr, std::nullopt, true });
    }
    return items;
}

// Saves new generations until it is killed, telling each one that is on disk.
int saveUntilKilled(const QString& folder)
{
    ShelfStore store(layoutPath(folder), false);
    if (store.assignments().empty())
        store.reconcile(items(), {});
    for (int generation = generationOf(store.assignments());; ++generation) {
        if (generation > 0)
            store.setCustomAlias(markedItem, QString::number(generation));
        if (store.lastErrorMessage()) {
            std::fprintf(stderr, "%s\n", qPrintable(*store.lastErrorMessage()));
            return 3;
        }
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}

int lastReported(const QByteArray& output)
{
    const QList<QByteArray> lines = output.split('\n');
    // The last element is what followed the last line break: a line cut short, or nothing.
    return lines.size() < 2 ? -1 : lines[lines.size() - 2].toInt();
}

QString checkWhatSurvived(const QString& folder, int reported)
{
    QFile file(layoutPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no layout on disk");
    const auto state = PersistedShelfState::fromJson(file.readAll());
    if (!state || state->assignments.size() != size_t(itemCount))
        return QStringLiteral("the layout on disk is not whole");
    const int onDisk = generationOf(state->assignments);
    if (onDisk != reported && onDisk != reported + 1)
        return QStringLiteral("generation %1 on disk after generation %2 was saved")
            .arg(onDisk)
            .arg(reported);

    const ShelfStore nextStart(layoutPath(folder), false);
    if (generationOf(nextStart.assignments()) != onDisk)
        return QStringLiteral("the next start did not load what was on disk");
    QStringList beside
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    beside.removeOne(QStringLiteral("shelves.json"));
    if (!beside.isEmpty())
        return QStringLiteral("left beside the layout after the next start: ")
            + beside.join(QStringLiteral(", "));
    return {};
}

int killRepeatedly(int kills, quint32 seed)
{
    std::printf("%d kills, seed %u\n", kills, seed);
    std::fflush(stdout);
    QTemporaryDir folder;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 20000); // microseconds after the child's first save
    for (int kill = 1; kill <= kills; ++kill) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), folder.path() });
        if (!child.waitForReadyRead(60000)) {
            std::fprintf(stderr, "kill %d: the saving process did not start: %s\n", kill,
                child.readAllStandardError().constData());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();

        const QString problem = checkWhatSurvived(folder.path(), lastReported(child.readAllStandardOutput()));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "kill %d of %d, seed %u: %s\n", kill, kills, seed, qPrintable(problem));
            return 1;
        }
    }
    std::printf("every layout survived whole\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption killsOption(QStringLiteral("kills"), QStringLiteral("How many kills."),
        QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the kill moments."),
        QStringLiteral("S"), QString::number(std::random_device()()));
    const QCommandLineOption childOption(
        QStringLiteral("child"), QStringLiteral("Save into FOLDER until killed."), QStringLiteral("FOLDER"));
    parser.addOptions({ killsOption, seedOption, childOption });
    parser.process(application);

    if (parser.isSet(childOption))
        return saveUntilKilled(parser.value(childOption));
    return killRepeatedly(parser.value(killsOption).toInt(), parser.value(seedOption).toUInt());
}
