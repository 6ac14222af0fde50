#pragma once

#include "game/behaviour/bt_node.h"
#include "platform/math/vector3.h"

namespace qt {

// A quarter turn of a tile about the centre of its cell, with a shrink-and-grow pop: the
// tile starts the turn at a little over half its size and grows back while it turns, both
// reaching their end after RoadRotTime. Driven by the smoothed frame time.
class BlockRotationNode : public BTNode {
  public:
    static constexpr float TurnAngle = 90.0f;
    static constexpr float RotVelocity = 360.0f;
    static constexpr float StartScale = 0.5757f;
    static constexpr float ScaleVelocity = 1.6972f;

    // The owner's Rotate key.
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnUpdate() override;
    // Clears Rotate, so taps that arrived during the turn add no second turn.
    void OnExit() override;
    // A turn cut short by a pose reset gives the tile back its rest size and drops the turn
    // request, so the reset pose is not turned again on the next frame. The angle stays.
    void OnAbort() override;

  protected:
    // Yaw in degrees at which the turn ends (may be 360).
    float m_TargetAngle = 0.0f;
    // Size factor applied to the rest scale.
    float m_CurrentScale = 1.0f;
    // Euler angles written back each frame: x and z from the start, y follows the turn.
    platform::Vector3 m_CurrentAngle;
    float m_RotVelocity = 0.0f;
    float m_ScaleVelocity = 0.0f;
    // The local scale at the start of the turn: the tile's rest scale.
    platform::Vector3 m_LocalScale = platform::Vector3::one();

  private:
    // Degrees turned since the start, to put the position back on the exact quarter turn.
    float m_TurnedAngle = 0.0f;
};

}  // namespace qt
