#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// In the player's car: while CollisionInfo holds a collider, raises the collision event
// again every frame so the event rules keep judging the contact.
class CollisionDetectorNode : public BTNode {
  public:
    bool OnPrecondition() override;
    void OnUpdate() override;
};

}  // namespace qt
