#pragma once

#include <cstdint>

#include "game/behaviour/bt_node.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
}

namespace qt {

// The gate's door cycle: opens by playing the animator's "Open" state forward, stays open
// at least LevelGateDuration, then plays it backward once the player's car has passed far
// enough into the level. The gate's box collider is off from the start of the opening
// until the door has closed again. A pose reset aborts the cycle as it stands; the next
// update starts it over from the opening.
class LevelGateNode : public BTNode {
  public:
    enum Step : std::int32_t { Opening = 0, Open = 1, Closing = 2 };
    // How far into the level, in lines, the car's rear must be before the door closes.
    static constexpr int CloseBehindLines = 2;

    // The owner's LevelGateActive.
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnUpdate() override;
    // Disarms the gate and gives the closed door its collider back.
    void OnExit() override;

    // The player's car has its rear beyond the active level's begin line + 2, so the door
    // will not close on it. False without an active level, a player's car or its box.
    bool EnableCloseTheDoor() const;

    // Where the door cycle stands: Opening, Open or Closing.
    std::int32_t step() const { return m_State; }

  protected:
    // Game time when the door finished opening.
    float m_StartTime = 0.0f;
    std::int32_t m_State = Opening;
    platform::Ref<platform::Animator> m_Animator;

  private:
    // Turns the box collider on the gate's object on or off, when there is one.
    void SetColliderEnabled(bool enabled) const;
    // Plays "Open" from `normalizedTime` in the direction of `speed` (1 or -1).
    void PlayDoor(float speed, float normalizedTime) const;
};

}  // namespace qt
