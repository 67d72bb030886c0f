#pragma once

#include "sim/Scenario.h"

#include <optional>

namespace tuckbay {

// The `tuckbay` steps that SimulatedTuckbay acts out, each with the keys it takes. A scenario is checked
// whole before anything runs; the answer names the place as the scenario reader does
// ("steps[2].toShelf: missing").
std::optional<QString> checkTuckbaySteps(const sim::Scenario& scenario);

} // namespace tuckbay
