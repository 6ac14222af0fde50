#pragma once

#include "game/actors/board_road_node.h"

namespace qt {

// The board's fallback in its selector, current whenever it neither turns nor falls. It
// waits for a vehicle to drive onto the board; once the board is empty again it shows the
// active colour, refuses taps (ElevatorFall), counts as busy and asks for the fall
// FallDelay seconds after it was first found empty. A car entering during the countdown
// holds the request back but does not restart the countdown.
class BoardRoadIdleNode : public BoardRoadNode {
  public:
    static constexpr float FallDelay = 0.8f;

    void OnEnter() override;
    void OnUpdate() override;

  protected:
    // Game time at which the board was first found empty after a car; -1 before that.
    float m_StartTime = -1.0f;
    // 0 no vehicle seen yet, 1 a vehicle has been on the board.
    int m_State = 0;
};

}  // namespace qt
