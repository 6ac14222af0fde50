#pragma once

#include "game/actors/fader.h"
#include "game/behaviour/bt_node.h"
#include "platform/tween/tween.h"

namespace qt {

class Props;

// A pick-up run into by a car other than the player's: it is knocked one unit along that
// car's heading in a small hop, then dissolves away and is hidden without being counted.
class PropsCrashNode : public BTNode {
  public:
    static constexpr float KnockDistance = 1.0f;
    static constexpr float HopHeight = 0.5f;
    static constexpr float HopTime = 0.5f;
    static constexpr float DissolveTime = 0.5f;

    // A car is named in the pick-up's crash record, and the pick-up is still to be seen.
    bool OnPrecondition() override;
    void OnAttach(BTNode& parent) override;
    void OnEnter() override;
    void OnUpdate() override;
    // Stops the hop where it is and the dissolve with it.
    void OnAbort() override;

  protected:
    // The hop of the pick-up's rigid body.
    platform::Tween m_Tweener;
    // Drives the dissolve: its falling value is the part of the pick-up still shown.
    Fader m_Fader;
    // -1 idle, 0 hopping, 1 dissolving.
    int m_State = -1;
    // The owner as a pick-up; null under an actor of another class.
    Props* m_Props = nullptr;
};

}  // namespace qt
