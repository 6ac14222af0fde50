#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

class Board;

// Base of the falling board's nodes: keeps the owner as a Board.
class BoardRoadNode : public BTNode {
  public:
    // Takes the owner as a Board, or none when the owner is of another class.
    void OnAttach(BTNode& parent) override;

  protected:
    Board* m_Board = nullptr;
};

}  // namespace qt
