/*
 * Builds the switch's behaviour tree and resets its blackboard for each attempt. The switch takes
 * taps and turns like a road tile, but its selector ends in a node that watches for cars and
 * commands the elevators, in place of a plain idle node.
 */
#include "game/actors/elevator_handle.h"

#include <memory>

#include "game/actors/block_press_node.h"
#include "game/actors/block_rotation_node.h"
#include "game/actors/elevator_handle_idle_node.h"
#include "game/actors/player_touch_block.h"
#include "game/actors/vehicle_list.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/road_state.h"
#include "game/behaviour/sequence_select_node.h"
#include "game/vehicles/tween_path.h"
#include "platform/core/component_settings.h"

namespace qt {

void ElevatorHandle::Configure(const platform::ComponentSettings& settings) {
    groupID = settings.Int("groupID", groupID);
}

void ElevatorHandle::OnInit() {
    auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
    parallel.AddChild(std::make_unique<PlayerTouchBlock>());
    parallel.AddChild(std::make_unique<BlockPressNode>());
    auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<BlockRotationNode>());
    selector.AddChild(std::make_unique<ElevatorHandleIdleNode>());
}

void ElevatorHandle::OnUpdatePose() {
    GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
    // Unlike an elevator, a switch starts free, as it already stands at road level and can be
    // tapped at once.
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Press).value = false;
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<int>(RoadState::ElevatorRise);
    // Cars listed in the last attempt must not carry over, so the list is emptied even when it
    // already exists.
    GetBBValue<BBValue_Object>(BBKey::RoadOnVehicles).GetOrCreate<VehicleList>().clear();
    if (TweenPath* path = GetTweenPath()) {
        path->UpdatePose();
    }
}

}  // namespace qt
