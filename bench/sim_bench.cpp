// How the simulated desktop scales: laying out and drawing a crowded menu bar, a discovery-sized
// accessibility walk from a worker thread, discovery of 10,000 items and a scenario of 10,000 applications.

#include "SyntheticDesktop.h"
#include "app/TuckbaySystem.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/MenuBarModel.h"
#include "sim/MenuBarRenderer.h"
#include "sim/ScenarioRunner.h"
#include "sim/SimulatedPlatform.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace std::chrono_literals;

namespace {

void BM_LayOutSixtyItems(benchmark::State& state)
{
    MenuBarModel model({ 1512, 37, 120, 8, 8 });
    for (quint64 key = 1; key <= 60; ++key) {
        StatusItemEntry entry;
        entry.key = key;
        entry.id = entry.autosaveName = QString("item%1").arg(key);
        entry.length = 20 + key % 3 * 4;
        model.insert(entry);
    }
    const MenuBarModel::PresenceRule everyItem = [](const StatusItemEntry&) { return true; };
    for (auto _ : state)
        benchmark::DoNotOptimize(model.layout(everyItem));
}
BENCHMARK(BM_LayOutSixtyItems);

// The picture as the capture and the window take it, drawn at scale 2.
void BM_RenderSixtyItems(benchmark::State& state)
{
    TaskRunner tasks;
    ManualClock clock(tasks);
    const Scenario scenario = syntheticDesktop(20, 3, DisplayRoom::standard);
    SimulatedPlatform platform(scenario, clock);
    QImage image(1512 * 2, 37 * 2, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const MenuBarPicture picture = platform.desktop().picture();
        QPainter painter(&image);
        painter.scale(2, 2);
        MenuBarRenderer::paint(painter, picture, Appearance::light);
    }
}
BENCHMARK(BM_RenderSixtyItems)->Unit(benchmark::kMicrosecond);

// What discovery asks of the accessibility service for 50 applications with 3 items each, from a worker.
void BM_AccessibilityWalkOfFiftyApplications(benchmark::State& state)
{
    TaskRunner tasks;
    ManualClock clock(tasks);
    const Scenario scenario = syntheticDesktop(50, 3, DisplayRoom::standard);
    SimulatedPlatform platform(scenario, clock);
    Accessibility& ax = platform.ports().accessibility;
    auto walk = [&] {
        int read = 0;
        for (const AppSpec& app : scenario.apps) {
            const AXElement element = ax.createApplication(app.pid);
            ax.setMessagingTimeout(element, 250ms);
            const AXAttributeResult bar = ax.copyAttributeValue(element, "AXExtrasMenuBar");
            const AXAttributeResult children
                = ax.copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
            for (const AXElement& item : std::get<std::vector<AXElement>>(children.value)) {
                for (const char* attribute :
                    { "AXTitle", "AXDescription", "AXIdentifier", "AXPosition", "AXSize" })
                    read += ax.copyAttributeValue(item, attribute).isSuccess();
            }
        }
        return read;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(tasks.runInBackground(walk).result());
}
BENCHMARK(BM_AccessibilityWalkOfFiftyApplications)->Unit(benchmark::kMicrosecond);

// Discovery as Tuckbay runs it, on a worker: 2,000 applications with 5 items each, in a menu bar that
// shows few of them.
void BM_DiscoveryOfTenThousandItems(benchmark::State& state)
{
    TaskRunner tasks;
    ManualClock clock(tasks);
    const Scenario scenario = syntheticDesktop(2000, 5, DisplayRoom::standard);
    SimulatedPlatform platform(scenario, clock);
    const PlatformPorts& ports = platform.ports();
    const MenuBarDiscoveryService discovery(
        ports.accessibility, ports.permissions, ports.workspace, ports.screens);
    qsizetype found = 0;
    for (auto _ : state)
        found = tasks.runInBackground([&] { return discovery.discoverLiveItems(false); }).result().size();
    state.counters["items"] = double(found);
}
BENCHMARK(BM_DiscoveryOfTenThousandItems)->Unit(benchmark::kMillisecond)->Iterations(3);

// A scenario with 10,000 applications of one item each: the desktop made, Tuckbay started on it and two
// seconds played, in which it discovers, reconciles, saves and hides.
void BM_ScenarioWithTenThousandApplications(benchmark::State& state)
{
    const Scenario scenario = syntheticDesktop(10000, 1, DisplayRoom::standard);
    for (auto _ : state) {
        QTemporaryDir folder;
        ScenarioRunner runner(scenario, folder.path(), &SimulatedTuckbay::start);
        if (!runner.prepare())
            qFatal("sim_bench: %s", qPrintable(runner.error()));
        runner.runStep(step::Wait { 2 });
        state.counters["liveItems"]
            = double(static_cast<SimulatedTuckbay*>(runner.tuckbay())->system().store().liveItems().size());
    }
}
BENCHMARK(BM_ScenarioWithTenThousandApplications)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // Tuckbay on the scenario makes widgets
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
