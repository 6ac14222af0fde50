#pragma once

#include "game/actors/player_touch_node.h"

namespace qt {

// A tile's tap acceptor: turns an accepted tap into a turn request and a press request.
// It runs first in the tile's parallel node, so the press and the turn start in the same frame.
class PlayerTouchBlock : public PlayerTouchNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
