#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// A priority selector. The current child runs until it finishes; only an earlier child
// (lower priority number) whose precondition holds may abort it. Once it has finished,
// the first child in list order whose precondition holds takes over in the same frame.
// A finished current child with no successor is updated (and exited) again every frame,
// which is why every selector ends with an always-true child.
class SequenceSelectNode : public BTNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
