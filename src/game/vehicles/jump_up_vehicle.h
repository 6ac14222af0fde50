#pragma once

#include "game/vehicles/vehicle_node.h"
#include "platform/math/vector3.h"

namespace qt {

// The hop a tap starts: up to JumpHeight above the ground growing to MaxScale, then back
// down. First task of every car's selector, so it interrupts driving, standing and braking.
// The ground is the tile the car stands on, followed frame by frame: a car that hops while
// its lift sinks comes down on the lift, not at road level above it.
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
    // The height of the tile under the car (0 without one).
    float GroundHeight() const;

    // Game time at which the running half of the hop began.
    float m_PhaseStart = 0.0f;
    // 0 idle, 1 rising, 2 falling.
    int m_State = 0;
    // The scale tween back to the car's size has started.
    bool m_Shrinking = false;
    // Game time at which the last hop ended.
    float m_Time = 0.0f;
};

}  // namespace qt
