#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

class Vehicle;

// Base of the nodes in a car's tree: it keeps the owner as a vehicle.
class VehicleNode : public BTNode {
  public:
    void OnAttach(BTNode& parent) override;

  protected:
    // The owner when it is a vehicle, else null. The actor owns the tree, so it outlives it.
    Vehicle* m_Vehicle = nullptr;
};

}  // namespace qt
