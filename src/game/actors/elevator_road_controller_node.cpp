#include "game/actors/elevator_road_controller_node.h"

#include "game/actors/elevator.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"

namespace qt {

void ElevatorRoadControllerNode::OnAttach(BTNode& parent) {
    (void)parent;
    m_Elevator = dynamic_cast<Elevator*>(m_Owner);
}

void ElevatorRoadControllerNode::OnUpdate() {
    if (m_Elevator == nullptr) {
        return;
    }
    // The request as it stood before this frame's step: a motion that ends now may still
    // be followed by the one asked for.
    const auto state = static_cast<RoadState>(GetBBValue<BBValue_Int>(BBKey::RoadState).value);
    m_Riser.Update();
    if (!m_Riser.IsFinished()) {
        const RoadState underway =
            m_Riser.IsRising() ? RoadState::ElevatorRising : RoadState::ElevatorFalling;
        if (state == underway) {
            return;
        }
    }
    if (state == RoadState::ElevatorFalling) {
        m_Riser.Start(m_Elevator, false);
    } else if (state == RoadState::ElevatorRising) {
        m_Riser.Start(m_Elevator, true);
    }
}

}  // namespace qt
