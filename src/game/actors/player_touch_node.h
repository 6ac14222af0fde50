#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// Base of every tap acceptor (tiles, pick-ups, cars): runs while a tap on its owner waits.
class PlayerTouchNode : public BTNode {
  public:
    // The owner's Touch key.
    bool OnPrecondition() override;
};

}  // namespace qt
