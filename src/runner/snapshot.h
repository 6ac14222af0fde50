#pragma once

#include <string>

#include "platform/core/json.h"

namespace qt {
class GameState;
}

namespace runner {

// The class name of a flow state, as the snapshot shows it.
std::string StateName(const qt::GameState* state);

// One line's worth of the game's state: frame, time, clock, the flow states
// outer to inner, level, bolts, stars, crash, the 24 level records and the
// four canvases.
platform::Json TakeSnapshot();

}  // namespace runner
