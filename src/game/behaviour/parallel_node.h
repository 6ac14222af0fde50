#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// Runs side by side every child whose precondition holds this frame. It keeps no current
// node; each child manages its own finished flag. The top of every actor's tree.
class ParallelNode : public BTNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
