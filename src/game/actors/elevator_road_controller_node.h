#pragma once

#include "game/actors/riser.h"
#include "game/behaviour/bt_node.h"

namespace qt {

class Elevator;

// Turns an elevator's RoadState requests into motion: ElevatorRising starts a rise,
// ElevatorFalling a fall, which is asked for again every frame until it is safe. Runs
// every frame in the elevator's parallel node.
class ElevatorRoadControllerNode : public BTNode {
  public:
    void OnAttach(BTNode& parent) override;
    void OnUpdate() override;

    Riser m_Riser;

  private:
    // The owner as an elevator, or null when it is of another class.
    Elevator* m_Elevator = nullptr;
};

}  // namespace qt
