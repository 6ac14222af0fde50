/*
 * Animates a hop in two timed halves, rising and then falling. The JumpUpVehicle flag on the
 * blackboard admits the task, OnEnter starts the clock and the growth, OnUpdate steps through the
 * halves until it sets m_Finished, and OnExit lowers the flag. Scale is left to tweens, while
 * height is written each frame because the ground below may move.
 */
#include "game/vehicles/jump_up_vehicle.h"

#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace qt {

bool JumpUpVehicle::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::JumpUpVehicle).value;
}

void JumpUpVehicle::OnEnter() {
    m_Finished = false;
    m_State = 1;
    // Counted as a tween would be: it advances already in the frame it starts.
    m_PhaseStart = platform::Time::time() - platform::Time::deltaTime();
    if (m_Vehicle != nullptr) {
        platform::Tweens::Scale(m_Vehicle->transform(), MaxScale, DurationUp);
    }
}

float JumpUpVehicle::GroundHeight() const {
    if (m_Vehicle == nullptr || !GameContext::HasInstance()) {
        return 0.0f;
    }
    const Grid* slot = GameContext::GridSystem().GetGrid(m_Vehicle->transform().position());
    const Road* road = slot != nullptr ? slot->m_Road.get() : nullptr;
    return road != nullptr ? road->transform().position().y : 0.0f;
}

void JumpUpVehicle::OnUpdate() {
    if (m_State == 0) {
        return;
    }
    const float now = platform::Time::time();
    const bool rising = m_State == 1;
    // The shrink starts with the way down, once the growth has come to its end.
    if (!rising && !m_Shrinking && m_Vehicle != nullptr) {
        platform::Tweens::Scale(m_Vehicle->transform(), platform::Vector3::one(), DurationDown);
        m_Shrinking = true;
    }
    const float duration = rising ? DurationUp : DurationDown;
    // A third of the way in time, 0.05 s into the 0.15 s rise, gives t = 1/3. A duration of zero
    // counts as already complete.
    const float t =
        platform::Mathf::Clamp01(duration > 0.0f ? (now - m_PhaseStart) / duration : 1.0f);
    const float eased = platform::EaseValue(platform::kDefaultEase, t);
    // The fall starts at the full 0.1 and ends at 0, so the two halves meet without a jump in
    // height.
    const float lift = rising ? JumpHeight * eased : JumpHeight * (1.0f - eased);
    if (m_Vehicle != nullptr) {
        platform::Transform& own = m_Vehicle->transform();
        platform::Vector3 position = own.position();
        // Rebuilt from the ground rather than added to the old height, so lifts do not pile up; x
        // and z stay untouched.
        position.y = GroundHeight() + lift;
        own.set_position(position);
    }
    if (t < 1.0f) {
        return;
    }
    if (rising) {
        // The fall is timed from this frame, and its first step and the shrink come with the next
        // update.
        m_State = 2;
        m_Shrinking = false;
        m_PhaseStart = now;
    } else {
        m_State = 0;
        m_Time = now;
        m_Finished = true;
    }
}

void JumpUpVehicle::OnExit() {
    // Left set, the flag would let OnPrecondition admit another hop straight away.
    GetBBValue<BBValue_Bool>(BBKey::JumpUpVehicle).value = false;
}

void JumpUpVehicle::OnAbort() {
    // The scale tween is left to reach its end value.
    m_State = 0;
    m_Finished = true;
}

}  // namespace qt
