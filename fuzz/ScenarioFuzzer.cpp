// Feeds arbitrary bytes to the scenario reader, which both programs use on files they are given. It must
// answer with a scenario or with an error, never both or neither, and whatever it accepts must make a
// simulated desktop whose menu bar lays out without fault.
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "sim/EventLog.h"
#include "sim/ScenarioReader.h"
#include "sim/SimulatedDesktop.h"

#include <cstdlib>

using namespace tuckbay;
using namespace tuckbay::sim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ScenarioReader::Result read
        = ScenarioReader::read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (read.scenario.has_value() == !read.error.isEmpty())
        std::abort();
    if (!read.scenario)
        return 0;

    static TaskRunner tasks;
    static ManualClock clock(tasks);
    EventLog events(clock);
    const SimulatedDesktop desktop(*read.scenario, clock, events);
    desktop.menuBarJson();
    desktop.statusItemWindows(false);
    return 0;
}
