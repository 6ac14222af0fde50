/*
 * Plays a car's hop as two tween phases, up and down, triggered by the JumpUpVehicle flag. OnEnter
 * starts the rise, OnUpdate polls the height tween to start the fall and later to finish, and
 * OnExit lowers the flag.
 */
#include "game/vehicles/jump_up_vehicle.h"

#include "game/behaviour/bb_value.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace qt {

bool JumpUpVehicle::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::JumpUpVehicle).value;
}

void JumpUpVehicle::OnEnter() {
    m_Finished = false;
    m_State = 1;
    if (m_Vehicle == nullptr) {
        return;
    }
    platform::Transform& own = m_Vehicle->transform();
    platform::Tweens::Scale(own, MaxScale, DurationUp);
    // Absolute world heights: the car hops from the road, not from where it is.
    m_Tweener = platform::Tweens::MoveY(own, JumpHeight, DurationUp);
}

void JumpUpVehicle::OnUpdate() {
    // Only the height tween is polled; the scale tween beside it has the same duration. The fall
    // is first checked on a later update, and the whole hop takes about 0.15 + 0.2 = 0.35 seconds.
    if (m_State == 1 && !m_Tweener.IsPlaying()) {
        if (m_Vehicle != nullptr) {
            platform::Transform& own = m_Vehicle->transform();
            platform::Tweens::Scale(own, platform::Vector3::one(), DurationDown);
            m_Tweener = platform::Tweens::MoveY(own, 0.0f, DurationDown);
        }
        m_State = 2;
    } else if (m_State == 2 && !m_Tweener.IsPlaying()) {
        m_Tweener.reset();
        m_State = 0;
        m_Time = platform::Time::time();
        m_Finished = true;
    }
}

void JumpUpVehicle::OnExit() {
    // Left set, the flag would keep satisfying OnPrecondition and the hop could start over.
    GetBBValue<BBValue_Bool>(BBKey::JumpUpVehicle).value = false;
}

void JumpUpVehicle::OnAbort() {
    // The scale tween is left to reach its end value.
    m_Tweener.Kill();
    m_Tweener.reset();
    m_State = 0;
    m_Finished = true;
}

}  // namespace qt
