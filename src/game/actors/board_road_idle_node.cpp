/*
 * Watches for a car to come and go, then counts down to the fall. m_State stays 1 once a car was
 * seen, so from then on each update that finds the board empty continues the countdown.
 */
#include "game/actors/board_road_idle_node.h"

#include "game/actors/board.h"
#include "game/actors/vehicle_counter.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "platform/core/time.h"

namespace qt {

void BoardRoadIdleNode::OnEnter() {
    m_Finished = false;
    m_StartTime = -1.0f;
    m_State = 0;
}

void BoardRoadIdleNode::OnUpdate() {
    if (m_Board == nullptr) {
        return;
    }
    if (VehicleCounter::HasVehicles(*m_Board)) {
        m_State = 1;
        return;
    }
    if (m_State != 1) {
        return;
    }
    // The car that crossed has left: the board gives way.
    m_Board->SetActive(true);
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<int>(RoadState::ElevatorFall);
    const float now = platform::Time::time();
    if (m_StartTime < 0.0f) {
        m_StartTime = now;
    }
    if (now - m_StartTime >= FallDelay) {
        GetBBValue<BBValue_Bool>(BBKey::BoardFall).value = true;
    }
    // Written on each such pass because BlockPressNode clears Busy when a press ends.
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = true;
}

}  // namespace qt
