#pragma once

#include "game/behaviour/actor.h"

namespace qt {

// The gate at a level's entrance: opens when its level becomes the active one and closes
// behind the player's car once the car is well inside the level.
class LevelGate : public Actor {
  protected:
    // Builds: SequenceSelect [LevelGateNode, IdleNode].
    void OnInit() override;
    // Arms the gate (LevelGateActive), so the door cycle starts over on the next update.
    void OnUpdatePose() override;
};

}  // namespace qt
