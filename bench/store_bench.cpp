// Store throughput at 100, 1,000 and 10,000 items: reconciling a discovery, listing shelves, the two
// counters, saving and loading the layout file, and the disk's own floor for a save: writing, flushing and
// renaming the same bytes. Each is run five times; the table at the end gives the medians, each save
// against its floor, and how much each operation grows from 1,000 to 10,000 items.
#include "core/storage/ShelfStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace tuckbay;

namespace {

QList<LiveMenuBarItem> discovery(int count)
{
    QList<LiveMenuBarItem> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        LiveMenuBarItem item;
        const QString bundle = QStringLiteral("com.example.app%1").arg(i / 3);
        item.stableID = { bundle, QStringLiteral("item-%1").arg(i % 3) };
        item.pid = 1000 + i / 3;
        item.bundleIdentifier = bundle;
        item.appName = QStringLiteral("Application %1").arg(i / 3);
        item.frame = QRectF(i * 30, 0, 24, 37);
        item.isOnline = true;
        item.isShownInMenuBar = true;
        items.append(item);
    }
    return items;
}

ShelfStore::RunningApps runningApps(const QList<LiveMenuBarItem>& items)
{
    ShelfStore::RunningApps apps;
    for (const LiveMenuBarItem& item : items)
        apps[item.bundleIdentifier] = { item.pid, std::nullopt };
    return apps;
}

// A store whose items are spread over the built-in and starter shelves, as after some use. The file is
// written directly: building it through the store would save once per item.
QString writeLayout(const QTemporaryDir& folder, const QList<LiveMenuBarItem>& items)
{
    PersistedShelfState state;
    state.shelves = Shelf::defaultBuiltInShelves() + Shelf::starterCustomShelves();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const LiveMenuBarItem& item = items[i];
        state.assignments[item.id()] = { item.stableID, state.shelves[i % state.shelves.size()].id, i,
            i % 5 == 0 ? std::optional(QStringLiteral("Alias %1").arg(i)) : std::nullopt, item.appName,
            item.bundleIdentifier };
    }
    const QString path = folder.filePath("shelves.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(state.toJson());
    return path;
}

struct Layout {
    explicit Layout(int count)
        : items(discovery(count))
        , store(writeLayout(folder, items), true)
    {
        store.reconcile(items, {});
    }

    QTemporaryDir folder;
    QList<LiveMenuBarItem> items;
    ShelfStore store;
};

// What discovery hands over: a list of its own.
QList<LiveMenuBarItem> freshCopy(benchmark::State& state, const QList<LiveMenuBarItem>& items)
{
    state.PauseTiming();
    QList<LiveMenuBarItem> copy(items.cbegin(), items.cend());
    state.ResumeTiming();
    return copy;
}

void ReconcileSteadyState(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    // A third of the items were not discovered this time but their applications still run.
    const QList<LiveMenuBarItem> discovered = layout.items.mid(0, layout.items.size() * 2 / 3);
    const auto running = runningApps(layout.items);
    for (auto _ : state)
        layout.store.reconcile(freshCopy(state, discovered), running);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same as Tuckbay meets it: a pass every few seconds finds little of the store left in the processor's
// caches, which a loop of passes keeps warm for small stores only.
void ReconcileSteadyStateCold(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    const QList<LiveMenuBarItem> discovered = layout.items.mid(0, layout.items.size() * 2 / 3);
    const auto running = runningApps(layout.items);
    std::vector<char> evicting(std::size_t(64) << 20);
    for (auto _ : state) {
        QList<LiveMenuBarItem> fresh = freshCopy(state, discovered);
        state.PauseTiming();
        for (std::size_t i = 0; i < evicting.size(); i += 64)
            ++evicting[i];
        benchmark::ClobberMemory();
        state.ResumeTiming();
        layout.store.reconcile(std::move(fresh), running);
    }
}

// Every item is new: one pass assigns them all and saves the file once.
void ReconcileFirstDiscovery(benchmark::State& state)
{
    const QList<LiveMenuBarItem> items = discovery(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        ShelfStore store(folder.filePath("shelves.json"), true);
        state.ResumeTiming();
        store.reconcile(items, {});
    }
}

void ListEveryShelf(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    for (auto _ : state) {
        for (const Shelf& shelf : layout.store.shelves())
            benchmark::DoNotOptimize(layout.store.items(shelf.id, QString(), true));
    }
}

void ListWithSearch(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.store.items("hidden", "  APPLICATION 1 ", true));
}

void Counters(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    layout.store.reconcile(layout.items, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.store.visibleItemCount());
        benchmark::DoNotOptimize(layout.store.tuckedItemCount());
    }
}

void ReconcileAndListEveryShelf(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    const QList<LiveMenuBarItem> discovered = layout.items.mid(0, layout.items.size() * 2 / 3);
    const auto running = runningApps(layout.items);
    for (auto _ : state) {
        layout.store.reconcile(freshCopy(state, discovered), running);
        for (const Shelf& shelf : layout.store.shelves())
            benchmark::DoNotOptimize(layout.store.items(shelf.id, QString(), true));
    }
}

void Save(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    for (auto _ : state)
        layout.store.save();
}

// What a save cannot avoid: the same bytes written to a new file in the layout's folder, flushed, renamed
// over the layout and the folder flushed, as LayoutFile does.
void DiskFloor(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    const QByteArray bytes = PersistedShelfState::encode(PersistedShelfState::currentSchemaVersion,
        layout.store.shelves(), layout.store.assignments(), layout.store.settings());
    const QByteArray target = QFile::encodeName(layout.store.storageURL());
    const QByteArray temporary = target + ".floor";
    const QByteArray folder = QFile::encodeName(layout.folder.path());
    for (auto _ : state) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()
            || ::fdatasync(fd) != 0 || ::close(fd) != 0
            || ::rename(temporary.constData(), target.constData()) != 0)
            state.SkipWithError("the floor's write failed");
        const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

// Reading the file into a store; letting it go again is not part of loading.
void Load(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    for (auto _ : state) {
        std::optional<ShelfStore> loaded(std::in_place, layout.store.storageURL(), true);
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
}

// Keeps the median of each benchmark's repetitions for the table.
class TableReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name][std::stoi(run.run_name.args)]
                    = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
        }
    }

    void printTable() const
    {
        std::printf("\nMedians in microseconds; growth is 10,000 items against 1,000 (aim: at most 12).\n");
        std::printf("%-28s %12s %12s %12s %8s\n", "operation", "100", "1,000", "10,000", "growth");
        for (const auto& [operation, bySize] : m_medians) {
            std::printf("%-28s", operation.c_str());
            for (const int size : sizes)
                std::printf(" %12.1f", value(bySize, size));
            std::printf(" %8.1f\n", value(bySize, 10000) / value(bySize, 1000));
        }
        const auto save = m_medians.find("Save");
        const auto floor = m_medians.find("DiskFloor");
        if (save == m_medians.end() || floor == m_medians.end())
            return;
        std::printf("%-28s", "Save / DiskFloor (aim: 3)");
        for (const int size : sizes)
            std::printf(" %12.2f", value(save->second, size) / value(floor->second, size));
        std::printf("\n");
    }

private:
    static constexpr int sizes[] = { 100, 1000, 10000 };

    static double value(const std::map<int, double>& bySize, int size)
    {
        const auto found = bySize.find(size);
        return found == bySize.end() ? 0 / 0.0 : found->second;
    }

    std::map<std::string, std::map<int, double>> m_medians;
};

} // namespace

#define STORE_BENCHMARK(name)                                                                                \
    BENCHMARK(name)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)

STORE_BENCHMARK(ReconcileSteadyState);
STORE_BENCHMARK(ReconcileSteadyStateCold);
STORE_BENCHMARK(ReconcileFirstDiscovery);
STORE_BENCHMARK(ReconcileAndListEveryShelf);
STORE_BENCHMARK(ListEveryShelf);
STORE_BENCHMARK(ListWithSearch);
STORE_BENCHMARK(Counters);
STORE_BENCHMARK(Save);
STORE_BENCHMARK(DiskFloor);
STORE_BENCHMARK(Load);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
