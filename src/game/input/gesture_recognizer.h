#pragma once

#include "platform/math/vector2.h"

namespace qt {

// Turns the pointer state into clicks: one click on the first frame of each
// press, so a tapped tile reacts as soon as the finger lands.
class GestureRecognizer {
  public:
    enum class Type { gT_None = 0, gT_Click = 1 };

    // Reads the root's PlayerInput; runs after its Update in the same frame.
    void Update();
    void Reset();

    Type m_Type = Type::gT_None;
    platform::Vector2 m_ClickPosition;
    platform::Vector2 m_GlidePosition;
    bool m_Pressing = false;
};

}  // namespace qt
