#include "game/actors/board_fall_node.h"

#include "game/actors/board.h"
#include "game/behaviour/bb_value.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace qt {

bool BoardFallNode::OnPrecondition() {
    return m_Board != nullptr && GetBBValue<BBValue_Bool>(BBKey::BoardFall).value;
}

void BoardFallNode::OnEnter() {
    m_Finished = false;
    m_Board->EnablePhysics(true);
}

void BoardFallNode::OnUpdate() {
    // A board without rigid bodies never gets this deep and keeps falling in place.
    if (m_Board->transform().position().y <= FallDepth) {
        m_Finished = true;
    }
}

void BoardFallNode::OnExit() {
    m_Board->EnablePhysics(false);
    m_Board->gameObject().SetActive(false);
}

}  // namespace qt
