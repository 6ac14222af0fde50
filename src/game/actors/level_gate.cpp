/*
 * Offers the door cycle ahead of idling; setting the pose raises LevelGateActive, which the cycle
 * needs to run and lowers again when it ends.
 */
#include "game/actors/level_gate.h"

#include <memory>

#include "game/actors/level_gate_node.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/sequence_select_node.h"

namespace qt {

void LevelGate::OnInit() {
    auto& selector = m_RootNode.AddChild(std::make_unique<SequenceSelectNode>());
    m_GateNode = &selector.AddChild(std::make_unique<LevelGateNode>());
    selector.AddChild(std::make_unique<IdleNode>());
}

void LevelGate::OnUpdatePose() {
    GetBBValue<BBValue_Bool>(BBKey::LevelGateActive).value = true;
}

}  // namespace qt
