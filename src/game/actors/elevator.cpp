/*
 * Assembles the elevator's behaviour tree and puts the tile back into its lowered, unavailable
 * state for each attempt. OnInit keeps pointers to the motion controller and the press node so
 * that OnUpdatePose can silence both before it rewrites the blackboard values they work with.
 */
#include "game/actors/elevator.h"

#include <memory>

#include "game/actors/block_press_node.h"
#include "game/actors/block_rotation_node.h"
#include "game/actors/elevator_road_controller_node.h"
#include "game/actors/player_touch_block.h"
#include "game/actors/vehicle_list.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/road_state.h"
#include "game/behaviour/sequence_select_node.h"
#include "game/vehicles/tween_path.h"
#include "platform/core/component_settings.h"
#include "platform/core/transform.h"

namespace qt {

void Elevator::Configure(const platform::ComponentSettings& settings) {
    groupID = settings.Int("groupID", groupID);
}

void Elevator::OnInit() {
    auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
    // The controller sits beside the tile's own nodes, not under their selector, so its motion
    // goes on whatever the selector is running.
    m_Controller = &parallel.AddChild(std::make_unique<ElevatorRoadControllerNode>());
    auto& tile = parallel.AddChild(std::make_unique<ParallelNode>());
    tile.AddChild(std::make_unique<PlayerTouchBlock>());
    m_Press = &tile.AddChild(std::make_unique<BlockPressNode>());
    auto& selector = tile.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<BlockRotationNode>());
    selector.AddChild(std::make_unique<IdleNode>());
}

void Elevator::OnUpdatePose() {
    // Neither a motion nor a press of the attempt before may carry the restored elevator
    // off its lowered pose: a press would end by lifting it to road level and freeing it.
    if (m_Controller != nullptr) {
        m_Controller->m_Riser.Stop();
    }
    if (m_Press != nullptr && !m_Press->m_Finished) {
        // The position is read before OnAbort and written back after it, so whatever the abort
        // does to the height is undone.
        const platform::Vector3 pose = transform().position();
        m_Press->OnAbort();
        m_Press->m_Finished = true;
        transform().set_position(pose);
    }
    // ElevatorFall is the resting state, not a request: the controller starts a motion only on
    // ElevatorFalling or ElevatorRising, so the tile stays down until a switch writes the latter.
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<int>(RoadState::ElevatorFall);
    GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = true;
    GetBBValue<BBValue_Bool>(BBKey::Press).value = false;
    BBValue_Object& vehicles = GetBBValue<BBValue_Object>(BBKey::RoadOnVehicles);
    if (vehicles.Get<VehicleList>() == nullptr) {
        vehicles.Set(std::make_shared<VehicleList>());
    }
    if (TweenPath* path = GetTweenPath()) {
        path->UpdatePose();
    }
}

}  // namespace qt
