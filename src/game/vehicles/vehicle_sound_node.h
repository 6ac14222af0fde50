#pragma once

#include "game/vehicles/vehicle_node.h"

namespace qt {

// The player's looping engine sound, quieter at low speed.
class VehicleSoundNode : public VehicleNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
