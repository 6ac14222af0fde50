/*
 * Tracks one press from start to release by polling either touch or mouse, never both in the same
 * call. Update first clears a finished release, then reads the device, then tests the pointer
 * against the screen, and last derives the drag vector. The points stay readable between calls
 * until Reset zeroes them.
 */
#include "game/input/player_input.h"

#include "platform/core/application.h"
#include "platform/core/input.h"

namespace qt {

using platform::Input;

void PlayerInput::Reset() {
    m_State = StateType::None;
    m_MovePoint = m_MoveVector = m_PressedPoint = m_ReleasedPoint = platform::Vector2::zero();
}

void PlayerInput::Update() {
    // Has to come before the device is read: a press that begins in this same frame would
    // otherwise be wiped.
    if (m_State == StateType::Released) {
        Reset();
    }
    if (Input::touchSupported()) {
        if (Input::touchCount() > 0) {
            const platform::Touch touch = Input::GetTouch(0);
            if (touch.phase == platform::TouchPhase::Began) {
                m_PressedPoint = touch.position;
                m_State = StateType::Pressed;
                // Set at the press as well, so that the screen test below judges this press and
                // not an older position.
                m_MovePoint = touch.position;
            } else if ((touch.phase == platform::TouchPhase::Ended ||
                        touch.phase == platform::TouchPhase::Canceled) &&
                       m_State == StateType::Pressed) {
                // Needs a press in progress, so a lift that follows an already ended press is
                // ignored. A cancelled touch counts as a lift.
                m_ReleasedPoint = touch.position;
                m_State = StateType::Released;
            } else if (touch.phase == platform::TouchPhase::Moved) {
                m_MovePoint = touch.position;
            }
        }
    } else {
        const platform::Vector3 pointer = Input::mousePosition();
        const platform::Vector2 point(pointer.x, pointer.y);
        if (Input::GetMouseButtonDown(0)) {
            m_PressedPoint = point;
            m_State = StateType::Pressed;
            m_MovePoint = point;
        } else if (Input::GetMouseButtonUp(0) && m_State == StateType::Pressed) {
            m_ReleasedPoint = point;
            m_State = StateType::Released;
        } else if (Input::GetMouseButton(0)) {
            m_MovePoint = point;
        }
    }
    // A press dragged off the screen ends there; the screen's own edges are inside.
    const auto width = static_cast<float>(platform::Screen::width());
    const auto height = static_cast<float>(platform::Screen::height());
    if (m_MovePoint.x < 0 || m_MovePoint.x > width || m_MovePoint.y < 0 || m_MovePoint.y > height) {
        m_State = StateType::Released;
    }
    if (m_State == StateType::Released) {
        // Runs from press to release: pressed at (100, 200) and lifted at (160, 180) gives (60,
        // -20).
        m_MoveVector = m_ReleasedPoint - m_PressedPoint;
    }
}

}  // namespace qt
