#pragma once

#include "game/vehicles/vehicle.h"

namespace qt {

// The player's own car: a vehicle whose tree also re-raises its collisions every frame
// and plays the engine sound, and whose starts wait a short moment.
class Player final : public Vehicle {
  protected:
    void OnInit() override;
};

}  // namespace qt
