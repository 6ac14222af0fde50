/*
 * Turns a separate door object in step with the gate animator's open state on layer 0. Start
 * records the door's authored rotation as the closed pose, so nothing may turn the door before
 * then; LateUpdate blends from that pose to the configured open one.
 */
#include "game/actors/door_swing.h"

#include "game/app/game_define.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/animator.h"

namespace qt {

void DoorSwing::Configure(const platform::ComponentSettings& settings) {
    if (platform::GameObject* door = settings.Object("door")) {
        m_Door = &door->transform();
    }
    openEuler = settings.Vec3("openEuler", openEuler);
}

void DoorSwing::Start() {
    m_Animator = gameObject().GetComponent<platform::Animator>();
    if (platform::Transform* door = m_Door.get()) {
        m_ClosedEuler = door->localEulerAngles();
    }
}

void DoorSwing::LateUpdate() {
    platform::Transform* door = m_Door.get();
    const platform::Animator* animator = m_Animator.get();
    if (door == nullptr || animator == nullptr) {
        return;
    }
    const platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // In another state the door keeps the rotation it last had, as that state's time says nothing
    // about how far the door is open.
    if (!state.IsName(GameDefine::LevelGateAnimation)) {
        return;
    }
    // The state's time runs on past its ends; the door stops at them.
    const float opened = platform::Mathf::Clamp(state.normalizedTime, 0.0f, 1.0f);
    // Blending from the stored closed pose, not from the current rotation, makes the result depend
    // on the state's time alone, so playing backward retraces the same turn.
    door->set_localRotation(platform::Quaternion::Slerp(platform::Quaternion::Euler(m_ClosedEuler),
                                                        platform::Quaternion::Euler(openEuler),
                                                        opened));
}

}  // namespace qt
