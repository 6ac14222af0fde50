/*
 * Builds a plain tile's behaviour tree and resets its blackboard and path. Touch, press and the
 * selector hang side by side under one parallel node, so a press does not have to wait for a turn;
 * turning and idling share the selector.
 */
#include "game/actors/road.h"

#include <memory>

#include "game/actors/block_press_node.h"
#include "game/actors/block_rotation_node.h"
#include "game/actors/player_touch_block.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/road_state.h"
#include "game/behaviour/sequence_select_node.h"
#include "game/vehicles/tween_path.h"
#include "platform/core/game_object.h"

namespace qt {

TweenPath* Road::GetTweenPath() const {
    return gameObject().GetComponent<TweenPath>();
}

void Road::OnInit() {
    auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
    parallel.AddChild(std::make_unique<PlayerTouchBlock>());
    parallel.AddChild(std::make_unique<BlockPressNode>());
    auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<BlockRotationNode>());
    selector.AddChild(std::make_unique<IdleNode>());
}

void Road::OnUpdatePose() {
    GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Busy).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Press).value = false;
    // The same value Riser writes on reaching height 0, so a plain tile reads like a raised
    // elevator.
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<int>(RoadState::ElevatorRise);
    // A tile without a path has nothing to renew.
    if (TweenPath* path = GetTweenPath()) {
        path->UpdatePose();
    }
}

}  // namespace qt
