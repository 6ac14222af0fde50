#pragma once

#include "game/vehicles/vehicle_node.h"

namespace qt {

// The driving task: accelerates toward MaxVelocity, moves the car along its current path,
// hands over to the next path at the end, or stops there when there is none. The player's
// car waits GameDefine::DelayLauncher before each fresh start.
class PlayPathNode : public VehicleNode {
  public:
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnAbort() override;
    void OnUpdate() override;

  protected:
    bool m_IsDelayLauncher = false;
    float m_LauncherTime = 0.0f;
};

}  // namespace qt
