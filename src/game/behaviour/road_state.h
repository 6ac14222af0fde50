#pragma once

#include <cstdint>

namespace qt {

// The height state of a tile, pick-up or vehicle, kept under BBKey::RoadState.
// ElevatorRise is the ordinary state at road level; only there is a tap accepted.
enum class RoadState : std::int32_t {
    None = 0,
    ElevatorRise = 1,
    ElevatorRising = 2,
    ElevatorFall = 3,
    ElevatorFalling = 4,
    FlipOn = 5,
    FlipOff = 6,
};

}  // namespace qt
