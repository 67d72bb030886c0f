// Store throughput at 100, 1,000 and 10,000 items: reconciling a discovery, listing shelves, the two
// counters, saving and loading the layout file.
#include "core/storage/ShelfStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void ReconcileSteadyState(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    // A third of the items were not discovered this time but their applications still run.
    const QList<LiveMenuBarItem> discovered = layout.items.mid(0, layout.items.size() * 2 / 3);
    const auto running = runningApps(layout.items);
    for (auto _ : state)
        layout.store.reconcile(discovered, running);
    state.SetItemsProcessed(state.iterations() * state.range(0));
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

void Save(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    for (auto _ : state)
        layout.store.save();
}

void Load(benchmark::State& state)
{
    Layout layout(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ShelfStore(layout.store.storageURL(), true));
}

} // namespace

BENCHMARK(ReconcileSteadyState)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReconcileFirstDiscovery)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListEveryShelf)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListWithSearch)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Counters)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Save)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Load)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
