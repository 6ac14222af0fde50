/*
 * Casts the owner to Board once at attach, sparing per-frame casts.
 */
#include "game/actors/board_road_node.h"

#include "game/actors/board.h"

namespace qt {

void BoardRoadNode::OnAttach(BTNode& parent) {
    BTNode::OnAttach(parent);
    m_Board = dynamic_cast<Board*>(m_Owner);
}

}  // namespace qt
