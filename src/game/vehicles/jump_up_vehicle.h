#pragma once

#include "game/vehicles/vehicle_node.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace qt {

// The hop a tap starts: up to JumpHeight growing to MaxScale, then back down. First task
// of every car's selector, so it interrupts driving, standing and braking.
class JumpUpVehicle : public VehicleNode {
  public:
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnExit() override;
    void OnAbort() override;
    void OnUpdate() override;

    const float JumpHeight = 0.1f;
    const float DurationUp = 0.15f;
    const float DurationDown = 0.2f;
    const platform::Vector3 MaxScale{1.1f, 1.1f, 1.1f};

  protected:
    // The running height tween, or empty.
    platform::Tween m_Tweener;
    // 0 idle, 1 rising, 2 falling.
    int m_State = 0;
    // Game time at which the last hop ended.
    float m_Time = 0.0f;
};

}  // namespace qt
