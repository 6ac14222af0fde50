#pragma once

#include "game/vehicles/vehicle_node.h"

namespace qt {

// Holds the car still while a contact judged blocking lasts: until CollisionInfo is empty.
class BreakNode : public VehicleNode {
  public:
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
};

}  // namespace qt
