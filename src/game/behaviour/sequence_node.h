#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// Runs its children one after another: the first unfinished child keeps running; a
// finished child whose precondition holds is entered, and the walk moves on past children
// that finish at once. Stopping it aborts its running children and nothing more.
class SequenceNode : public BTNode {
  public:
    void OnUpdate() override;
    void Stop() override;
};

}  // namespace qt
