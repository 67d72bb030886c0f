// How the simulated desktop scales: laying out and drawing a crowded menu bar, and a discovery-sized
// accessibility walk from a worker thread.

#include "SyntheticDesktop.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "sim/MenuBarModel.h"
#include "sim/MenuBarRenderer.h"
#include "sim/SimulatedPlatform.h"

#include <QGuiApplication>
#include <QPainter>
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
        MenuBarRenderer::paint(painter, picture);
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
