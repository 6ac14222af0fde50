/*
 * Drops repeated pointer events by comparing them with m_Msg, then hands the rest to the game
 * scene through PassOn, which ignores them while no game context exists.
 */
#include "game/world/touch_area.h"

#include "game/app/context.h"
#include "game/world/game_scene.h"

namespace qt {

namespace {

void PassOn(TouchArea::Message message, platform::PointerEventData& eventData) {
    if (GameContext::HasInstance()) {
        GameContext::GameScene().OnTouchEvent(message, eventData);
    }
}

}  // namespace

void TouchArea::OnPointerDown(platform::PointerEventData& eventData) {
    if (m_Msg == Message::Down) {
        return;
    }
    m_Msg = Message::Down;
    PassOn(m_Msg, eventData);
}

void TouchArea::OnPointerUp(platform::PointerEventData& eventData) {
    // Just a repeated Up is held back: with m_Msg still at None, an up that comes before any down
    // is passed on.
    if (m_Msg == Message::Up) {
        return;
    }
    m_Msg = Message::Up;
    PassOn(m_Msg, eventData);
}

void TouchArea::OnDrag(platform::PointerEventData& eventData) {
    m_Msg = Message::Move;
    PassOn(m_Msg, eventData);
}

}  // namespace qt
