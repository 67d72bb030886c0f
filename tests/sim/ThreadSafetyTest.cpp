/*
 * Stresses the simulated accessibility port from several threads while the main thread keeps
 * changing the desktop under it. Three threads walk the applications' menu bar extras and a fourth
 * presses items, until an atomic flag stops them. Meanwhile each round of the main loop changes
 * applications, item order, a status item and the allowlist, and settles the clock so that delayed
 * changes land during the reads. The threads use the test's local variables by reference, so they
 * must be joined before it ends.
 */
#include "support/SimFixture.h"

#include <atomic>
#include <thread>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace std::chrono_literals;

namespace {

// What a discovery pass does: every application's extras and five attributes of each item.
int walkAccessibility(Accessibility& ax, const QList<qint32>& pids)
{
    int itemsRead = 0;
    for (const qint32 pid : pids) {
        const AXElement app = ax.createApplication(pid);
        ax.setMessagingTimeout(app, 250ms);
        const AXAttributeResult bar = ax.copyAttributeValue(app, "AXExtrasMenuBar");
        // An application may not be running, or may quit between this call and the next, so both
        // results are checked. std::get would throw if the value held another type.
        if (!bar.isSuccess())
            continue;
        const AXAttributeResult children
            = ax.copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
        if (!children.isSuccess())
            continue;
        for (const AXElement& item : std::get<std::vector<AXElement>>(children.value)) {
            // The values are dropped: an item may vanish during the reads, and what matters is
            // that asking is possible at that time. The count is of items listed, not of
            // attributes read.
            for (const char* attribute :
                { "AXTitle", "AXDescription", "AXIdentifier", "AXPosition", "AXSize" })
                ax.copyAttributeValue(item, attribute);
            ++itemsRead;
        }
    }
    return itemsRead;
}

// Background threads read the accessibility surface and press items while the main thread launches and
// quits applications, drags items, adds its own status items and changes the allowlist. Run under
// ThreadSanitizer (docs/sanitizers.md) this shows the surface is free of data races; in every build
// it shows that readers always get a consistent answer.
TEST(ThreadSafetyTest, BackgroundReadersAndMainThreadChangesDoNotRace)
{
    SimFixture fixture;
    Accessibility& ax = fixture.platform.ports().accessibility;
    const QList<qint32> pids = { 101, 102, 103, 104, 105, 200 };
    std::atomic<bool> stop = false;
    std::atomic<int> walks = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const int items = walkAccessibility(ax, pids);
                // The desktop changes during a walk, so the number of items can only be bounded,
                // not foretold.
                EXPECT_GE(items, 0);
                EXPECT_LE(items, 6);
                ++walks;
            }
        });
    }
    // Presses the items of 101, which the main thread never quits.
    readers.emplace_back([&] {
        while (!stop) {
            const AXAttributeResult bar = ax.copyAttributeValue(ax.createApplication(101), "AXExtrasMenuBar");
            if (!bar.isSuccess())
                continue;
            const auto children = ax.copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
            for (const AXElement& item : std::get<std::vector<AXElement>>(children.value))
                ax.performAction(item, "AXPress");
        }
    });

    ObjectRuntime& runtime = fixture.platform.ports().objectRuntime;
    ASSERT_TRUE(runtime.loadBundle(SimObjectRuntime::frameworkPath));
    const RuntimeClass configClass = runtime.lookUpClass("MBAssessmentModeConfiguration");
    const RuntimeClass assertionClass = runtime.lookUpClass("MBAssessmentModeAssertion");
    // Runs at least 200 rounds, and longer if the readers have not yet finished 20 walks between
    // them, so that a slow start of the threads cannot leave the changes unobserved.
    for (int round = 0; round < 200 || walks < 20; ++round) {
        SimulatedDesktop& desktop = fixture.platform.desktop();
        // 102 and 105 take turns: even rounds leave only 105 of the two running, odd rounds only
        // 102.
        if (round % 2 == 0) {
            desktop.quit(102);
            desktop.launch(105);
        } else {
            desktop.launch(102);
            desktop.quit(105);
        }
        fixture.commandDrag({ 820, 12 }, { round % 3 == 0 ? 960.0 : 800.0, 12 });
        // Lives for one round, so the bar gains and loses an item each time, with a length from 0
        // to 39.
        const auto own = fixture.platform.ports().statusBar.statusItemWithLength(round % 40);
        own->setAutosaveName("com.kestrel.tuckbay.barrier");
        const RuntimeObject config = runtime.send(runtime.alloc(configClass),
            "initWithAllowedSystemItems:allowedBundleIdentifiers:",
            { QList<qint64> { 1 }, QStringList { round % 2 ? "com.example.alpha" : "com.example.beta" } });
        const RuntimeObject assertion
            = runtime.send(runtime.alloc(assertionClass), "initWithConfiguration:", { config });
        runtime.send(
            assertion, "activateWithConfiguration:completionHandler:", { config, CompletionHandler() });
        fixture.settle();
        // The result is not needed; building it makes the main thread read the whole bar alongside
        // the readers.
        fixture.platform.desktop().menuBarJson();
        // Ends this round's allowlist before the next round makes its own, which names the other
        // application.
        runtime.send(assertion, "invalidate", {});
        fixture.settle();
    }
    // Must come before the joins, as the readers loop until they see it.
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_GE(walks.load(), 20);
}

} // namespace
