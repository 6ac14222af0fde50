#pragma once

#include "game/actors/fader.h"
#include "game/behaviour/bt_node.h"
#include "platform/tween/tween.h"

namespace qt {

class Props;

// The collection of a pick-up by the player's car: it rises, then flies three quarters of
// the way toward the screen's top edge 100 pixels from the left while it fades out. When
// the flight ends the pick-up raises PropsJumpUpFinished, which counts it and hides it.
class PropsJumpUpNode : public BTNode {
  public:
    // Height the pick-up rises to before its flight, and how long the rise takes.
    static constexpr float JumpHeight = 1.5f;
    static constexpr float JumpTime = 0.4f;
    // The screen point the pick-up flies toward: this far from the left, on the top edge.
    static constexpr float TargetScreenX = 100.0f;
    // Share of the way to that point that the flight covers.
    static constexpr float FlightShare = 0.75f;
    // Seconds of flight per world unit travelled.
    static constexpr float FlightTimePerUnit = 0.125f;
    static constexpr float CollectVolume = 0.4f;

    // The owner's JumpUp.
    bool OnPrecondition() override;
    void OnAttach(BTNode& parent) override;
    void OnEnter() override;
    void OnUpdate() override;
    // Clears JumpUp and raises PropsJumpUpFinished for the pick-up.
    void OnExit() override;
    // Stops the motion where it is and clears JumpUp; nothing is counted.
    void OnAbort() override;
    // Ends the collection at once when it is asked for (JumpUp) or under way: the motion
    // stops and the pick-up is delivered as at the end of its flight, once.
    void Complete();

  protected:
    // The rise (step 0) or the flight (step 1).
    platform::Tween m_Tweener;
    // The pick-up's alpha during the flight.
    Fader m_Fader;
    // -1 idle, 0 rising, 1 flying.
    int m_State = -1;
    // The owner as a pick-up; null under an actor of another class.
    Props* m_Props = nullptr;
    // This collection has raised PropsJumpUpFinished already: it counts once, however it
    // ended.
    bool m_Delivered = false;

  private:
    void StartFlight();
};

}  // namespace qt
