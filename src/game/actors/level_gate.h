#pragma once

#include "game/behaviour/actor.h"

namespace qt {

// The gate at a level's entrance: opens when its level becomes the active one and closes
// behind the player's car once the car is well inside the level.
class LevelGateNode;

class LevelGate : public Actor {
  public:
    // The door cycle, for snapshots and tests; null before Init.
    const LevelGateNode* GateNode() const { return m_GateNode; }

  protected:
    // Builds: SequenceSelect [LevelGateNode, IdleNode].
    void OnInit() override;
    // Arms the gate (LevelGateActive), so the door cycle starts over on the next update.
    void OnUpdatePose() override;

  private:
    LevelGateNode* m_GateNode = nullptr;
};

}  // namespace qt
