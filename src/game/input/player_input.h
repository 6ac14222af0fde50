#pragma once

#include "platform/math/vector2.h"

namespace qt {

// The one pointer the game reads: the first touch on a touch screen, else the
// primary mouse button. Polled once a frame; a release shows for one frame.
class PlayerInput {
  public:
    enum class StateType { None = 0, Pressed = 1, Released = 2 };

    void Reset();
    void Update();

    platform::Vector2 m_PressedPoint;
    platform::Vector2 m_ReleasedPoint;
    platform::Vector2 m_MoveVector;
    platform::Vector2 m_MovePoint;
    StateType m_State = StateType::None;
};

}  // namespace qt
