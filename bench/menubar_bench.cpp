// The menu bar engine on the simulated desktop: discovery over 50 applications with 3 items each, and
// capturing the menu bar strip and cutting out 100 items (with the strip alone for comparison, since the
// simulated screenshot is drawn on the spot).
#include "SyntheticDesktop.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "core/menubar/IconCaptureService.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "sim/SimulatedPlatform.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

struct Desktop {
    Desktop(int apps, int itemsPerApp)
        : scenario(syntheticDesktop(apps, itemsPerApp, DisplayRoom::everyItemShown))
    {
    }

    PlatformPorts ports() { return platform.ports(); }

    TaskRunner tasks;
    ManualClock clock { tasks };
    Scenario scenario;
    SimulatedPlatform platform { scenario, clock };
    MenuBarDiscoveryService discovery { ports().accessibility, ports().permissions, ports().workspace,
        ports().screens };
    IconCaptureService capture { ports().permissions, ports().screenCapture, ports().screens };
};

void BM_DiscoverFiftyApplicationsWithThreeItems(benchmark::State& state)
{
    Desktop desktop(50, 3);
    for (auto _ : state) {
        const QList<LiveMenuBarItem> items = desktop.discovery.discoverLiveItems(false);
        if (items.size() != 150)
            state.SkipWithError("discovery did not find every item");
        benchmark::DoNotOptimize(items);
    }
}

void BM_CaptureAndCutOutHundredItems(benchmark::State& state)
{
    Desktop desktop(100, 1);
    const QList<LiveMenuBarItem> items = desktop.discovery.discoverLiveItems(false);
    for (auto _ : state) {
        const QList<LiveMenuBarItem> enriched = QCoro::waitFor(desktop.capture.enrichIcons(items));
        benchmark::DoNotOptimize(enriched);
    }
    if (!desktop.capture.cachedIcon(items.last().id()))
        state.SkipWithError("no icon was cut out");
}

void BM_CaptureStripOfHundredItemsWithoutCutting(benchmark::State& state)
{
    Desktop desktop(100, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(desktop.capture.enrichIcons({})));
}

} // namespace

BENCHMARK(BM_DiscoverFiftyApplicationsWithThreeItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureAndCutOutHundredItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureStripOfHundredItemsWithoutCutting)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The simulated screenshot draws text, which needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
