#pragma once

#include "game/vehicles/vehicle_node.h"

namespace qt {

// Brake lights while the car stands, thinner exhaust smoke while it does.
class VehicleEffectNode : public VehicleNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
