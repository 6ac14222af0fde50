#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// A queue of tasks, head first. The head runs until it finishes; then it is exited and
// dropped, and the next head is entered in the same frame if its precondition holds.
// A head whose precondition fails is asked again next frame, never skipped.
class TaskListNode : public BTNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
