// The shelf as a person feels it: from a click on Tuckbay's item to the panel painted, the first time and
// again, what a store change costs with the panel open, and the longest the main thread is busy while
// the refresh that every opening starts runs. 200 items on 4 shelves, offscreen. What idling costs with
// 1,000 items, and how placing a shelf's tiles grows with their number, up to 100,000.
#include "SyntheticDesktop.h"
#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/ScenarioRunner.h"
#include "ui/common/Symbols.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelController.h"
#include "ui/shelf/ShelfRootView.h"
#include "ui/shelf/ShelfSectionView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

constexpr int itemCount = 200;
const QStringList shelfIDs = { "always-visible", "hidden", "work", "tools" };

// Every item shown in the menu bar, a quarter of them on each shelf.
Scenario desktop(int items)
{
    Scenario scenario = syntheticDesktop(items, 1, DisplayRoom::everyItemShown);
    scenario.displays.front().width += 60; // and Tuckbay's own item
    const auto shelf = [](const QString& id, const char* name, const char* kind, const char* accent) {
        return QJsonObject { { "id", id }, { "name", name }, { "kind", kind }, { "showLabels", true },
            { "isCollapsed", false }, { "accent", accent } };
    };
    QJsonObject assignments;
    for (int a = 0; a < items; ++a) {
        const QString bundle = QStringLiteral("com.example.app%1").arg(a);
        assignments.insert(bundle + "::item0",
            QJsonObject { { "id", QJsonObject { { "bundleIdentifier", bundle }, { "itemKey", "item0" } } },
                { "shelfID", shelfIDs[a % shelfIDs.size()] }, { "sortOrder", a },
                { "lastKnownAppName", QStringLiteral("App %1").arg(a) }, { "bundleIdentifier", bundle } });
    }
    scenario.layoutFile = QJsonObject { { "schemaVersion", 2 },
        { "shelves",
            QJsonArray { shelf("always-visible", "Always Visible", "alwaysVisible", "blue"),
                shelf("hidden", "Hidden", "hidden", "slate"), shelf("work", "Work", "custom", "sky"),
                shelf("tools", "Tools", "custom", "amber") } },
        { "assignments", assignments }, { "settings", QJsonObject { { "hidingStrategy", "catalogOnly" } } } };
    return scenario;
}

// Tuckbay started on that desktop, settled, with the shelf closed.
struct Desk {
    explicit Desk(int items = itemCount)
        : runner(desktop(items), dir.path(), &SimulatedTuckbay::start)
    {
        if (!runner.prepare())
            qFatal("shelf_bench: %s", qPrintable(runner.error()));
        settle();
    }

    void settle(double seconds = 2)
    {
        runner.runStep(step::Wait { seconds });
        QApplication::processEvents();
    }

    SimulatedTuckbay& app() { return *static_cast<SimulatedTuckbay*>(runner.tuckbay()); }
    ShelfPanelController& shelf() { return *app().shelf(); }

    QPointF trigger()
    {
        for (const auto& item : runner.platform().desktop().picture().items) {
            if (item.id == QLatin1String("tuckbay::trigger"))
                return item.frame.center();
        }
        qFatal("shelf_bench: the trigger is not in the menu bar");
    }

    // A person's click on the trigger, up to the panel painted.
    void clickTriggerUntilPainted()
    {
        SimHIDEvents& hid = runner.platform().hidEvents();
        const QPointF at = trigger();
        hid.post({ MouseEventType::leftMouseDown, at, MouseButton::left, 0 });
        hid.post({ MouseEventType::leftMouseUp, at, MouseButton::left, 0 });
        // Showing lays the panel out; what the opening's refresh posts comes after the first frame.
        shelf().panel()->repaint();
    }

    QTemporaryDir dir;
    ScenarioRunner runner;
};

void BM_FirstOpeningToPainted(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Desk desk;
            state.ResumeTiming();
            desk.clickTriggerUntilPainted();
            state.PauseTiming();
            desk.settle();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpeningToPainted)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReopeningToPainted(benchmark::State& state)
{
    Desk desk;
    desk.clickTriggerUntilPainted();
    desk.settle();
    for (auto _ : state) {
        state.PauseTiming();
        desk.shelf().closeShelf();
        desk.settle();
        state.ResumeTiming();
        desk.clickTriggerUntilPainted();
        state.PauseTiming();
        desk.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReopeningToPainted)->Unit(benchmark::kMillisecond)->Iterations(20);

// One item to the next shelf and back, with the panel open and painted after each move. The counter
// says how many of the four sections each move made again.
void BM_MoveOneItemWithThePanelOpen(benchmark::State& state)
{
    Desk desk;
    desk.clickTriggerUntilPainted();
    desk.settle();
    AppCoordinator& coordinator = desk.app().system().coordinator();
    ShelfRootView& root = *desk.shelf().rootView();
    const QString item = QStringLiteral("com.example.app0::item0");
    int moves = 0;
    int remade = 0;
    for (auto _ : state) {
        const QList<ShelfSectionView*> before = root.sections();
        coordinator.moveItem(item, shelfIDs[(moves + 1) % 2]);
        QApplication::processEvents();
        desk.shelf().panel()->repaint();
        for (ShelfSectionView* section : root.sections())
            remade += !before.contains(section);
        ++moves;
    }
    state.counters["sectionsRemadePerMove"] = double(remade) / moves;
}
BENCHMARK(BM_MoveOneItemWithThePanelOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// A keystroke in the search of the open panel that narrows the list, and the Backspace that brings every
// tile back, each to its painted panel.
void BM_TypingInTheSearch(benchmark::State& state)
{
    Desk desk(int(state.range(0)));
    desk.clickTriggerUntilPainted();
    desk.settle();
    auto* search = desk.shelf().rootView()->findChild<QLineEdit*>(QStringLiteral("searchField"));
    for (auto _ : state) {
        search->setText(state.range(1) ? QStringLiteral("app1") : QStringLiteral("app"));
        QApplication::processEvents();
        desk.shelf().panel()->repaint();
        state.PauseTiming();
        search->setText(state.range(1) ? QStringLiteral("app") : QStringLiteral("app1"));
        QApplication::processEvents();
        desk.shelf().panel()->repaint();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(1) ? "narrowing" : "widening");
}
BENCHMARK(BM_TypingInTheSearch)
    ->ArgsProduct({ { 1000 }, { 1, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The refresh an opening starts, under a real event loop: a timer that fires on every turn of the loop
// measures the longest time between two turns, which is the longest the main thread was held. The first
// opening after the start apart: it also warms the caches (the simulated screen capture's glyphs, the
// first icons to scale).
void BM_LongestStallDuringTheOpeningsRefresh(benchmark::State& state)
{
    Desk desk;
    AppCoordinator& coordinator = desk.app().system().coordinator();
    std::vector<double> longestPerOpening;
    for (auto _ : state) {
        state.PauseTiming();
        desk.shelf().closeShelf();
        desk.settle();
        state.ResumeTiming();
        double longest = 0;
        QEventLoop loop;
        QElapsedTimer sinceLastTurn;
        sinceLastTurn.start();
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceLastTurn.nsecsElapsed() / 1e6);
            sinceLastTurn.restart();
        });
        // The opening starts its refresh on a later turn; the loop runs until that refresh has ended.
        QObject::connect(&coordinator, &AppCoordinator::isRefreshingChanged, &loop, [&] {
            if (!coordinator.isRefreshing())
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, [&] { qFatal("shelf_bench: the opening's refresh never ended"); });
        turn.start();
        desk.clickTriggerUntilPainted();
        sinceLastTurn.restart(); // the opening itself is measured above
        loop.exec();
        turn.stop();
        longestPerOpening.push_back(longest);
    }
    state.counters["firstOpening_ms"] = longestPerOpening.front();
    state.counters["laterOpenings_ms"]
        = *std::max_element(longestPerOpening.begin() + 1, longestPerOpening.end());
}
BENCHMARK(BM_LongestStallDuringTheOpeningsRefresh)->Unit(benchmark::kMillisecond)->Iterations(10);

// Tuckbay idling with 1,000 items while a minute passes on the simulated clock, so that every repeating
// timer fires as it would (the badge's ticks, the permission polls): the process's CPU time over that
// minute, as a share of it. A clock left standing would fire nothing and measure nothing.
void BM_IdleMinuteWithAThousandItems(benchmark::State& state)
{
    constexpr double idleSeconds = 60;
    Desk desk(1000);
    const auto processSeconds = [] {
        timespec now {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + now.tv_nsec / 1e9;
    };
    double busy = 0;
    for (auto _ : state) {
        const double before = processSeconds();
        desk.settle(idleSeconds);
        busy += processSeconds() - before;
    }
    state.counters["cpu_percent"] = busy / (idleSeconds * double(state.iterations())) * 100;
}
BENCHMARK(BM_IdleMinuteWithAThousandItems)->Unit(benchmark::kMillisecond)->Iterations(5);

// One shelf of `count` icon-only tiles, as the panel would hand it over.
ShelfSectionContent manyTiles(int count)
{
    Shelf shelf = Shelf::defaultHidden();
    shelf.showLabels = false;
    ShelfSectionContent content { shelf, 1, 2, {}, {}, LabeledShelfLayout::twoColumnTiles, false };
    content.items.reserve(count);
    for (int i = 0; i < count; ++i) {
        LiveMenuBarItem item;
        item.stableID = { QStringLiteral("com.example.app%1").arg(i), QStringLiteral("item0") };
        item.appName = QStringLiteral("App %1").arg(i);
        item.isOnline = true;
        content.items.append({ item, item.appName, std::nullopt });
    }
    return content;
}

// Lays out what changed, down to the tiles, and checks that the last tile found its place.
void layOut(const ShelfSectionView& section)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (section.tiles().constLast()->geometry().top() <= 0)
        qFatal("shelf_bench: the tiles were not placed");
}

// A section made, shown and laid out in the panel's width. Making the tiles weighs most here, and Qt's own
// bookkeeping of each new widget's first events grows a little faster than their number.
void BM_PlacingTiles(benchmark::State& state)
{
    const ShelfSectionContent content = manyTiles(int(state.range(0)));
    for (auto _ : state) {
        auto section = std::make_unique<ShelfSectionView>(content);
        section->resize(372, 400);
        section->show();
        layOut(*section);
        state.PauseTiming();
        // What an event loop would deliver; left standing, every widget's end would look through it all.
        QCoreApplication::sendPostedEvents();
        section.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlacingTiles)
    ->RangeMultiplier(4)
    ->Range(1250, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same tiles in the reverse order: every tile is kept, and every tile moves. The complexity fitted to
// the sizes says how placing grows with the number of tiles: linearly.
void BM_ReorderingTiles(benchmark::State& state)
{
    ShelfSectionContent content = manyTiles(int(state.range(0)));
    ShelfSectionView section(content);
    section.resize(372, 400);
    section.show();
    layOut(section);
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        std::reverse(content.items.begin(), content.items.end());
        if (!section.updateItems(content))
            qFatal("shelf_bench: the section would not keep its tiles");
        layOut(section);
    }
    state.SetComplexityN(state.range(0));
    QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_ReorderingTiles)
    ->RangeMultiplier(4)
    ->Range(1250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Symbols::useIconTheme();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
