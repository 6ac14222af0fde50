#pragma once

#include "game/actors/block_rotation_node.h"

namespace qt {

// The tile turn for a pick-up lying on a tile: before turning, the pick-up is put over its
// cell's spawn point, so it turns with the tile and stays over that point.
class PropsRotationNode : public BlockRotationNode {
  public:
    void OnEnter() override;
};

}  // namespace qt
