/*
 * Reduces the polled pointer state to a click type that lasts for one Update, with m_Pressing as
 * the latch that keeps a held press from clicking again.
 */
#include "game/input/gesture_recognizer.h"

#include "game/app/context.h"
#include "game/input/player_input.h"

namespace qt {

void GestureRecognizer::Update() {
    const PlayerInput& input = GameContext::PlayerInput();
    m_Type = Type::gT_None;
    // A release is what re-arms the latch; the next Pressed state then counts as a new click.
    if (input.m_State == PlayerInput::StateType::Released) {
        m_Pressing = false;
        return;
    }
    if (m_Pressing || input.m_State != PlayerInput::StateType::Pressed) {
        return;
    }
    m_Type = Type::gT_Click;
    m_ClickPosition = input.m_PressedPoint;
    m_Pressing = true;
}

void GestureRecognizer::Reset() {
    m_Type = Type::gT_None;
    m_ClickPosition = m_GlidePosition = platform::Vector2::zero();
    m_Pressing = false;
}

}  // namespace qt
