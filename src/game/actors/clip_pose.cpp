/*
 * Drives the object's local rotation from the playback position of a named clip, so the clip
 * supplies only the timing and the two Euler settings supply the pose. Applying it in LateUpdate
 * lets this rotation replace one written earlier in the frame.
 */
#include "game/actors/clip_pose.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/animation.h"

namespace qt {

void ClipPose::Configure(const platform::ComponentSettings& settings) {
    clip = settings.String("clip", clip);
    fromEuler = settings.Vec3("fromEuler", fromEuler);
    toEuler = settings.Vec3("toEuler", toEuler);
}

void ClipPose::Awake() {
    Apply();
}

void ClipPose::LateUpdate() {
    Apply();
}

void ClipPose::Apply() {
    if (!m_Animation) {
        m_Animation = gameObject().GetComponent<platform::Animation>();
    }
    platform::Animation* animation = m_Animation.get();
    if (animation == nullptr) {
        return;
    }
    const platform::AnimationState* state = animation->GetState(clip);
    if (state == nullptr) {
        return;
    }
    // Held to 0..1 so the pose rests at an end: with yaw 0 to 90, a time of 0.5 gives 45 degrees
    // and 1.3 still gives 90.
    const float t = platform::Mathf::Clamp01(state->normalizedTime());
    transform().set_localRotation(platform::Quaternion::Slerp(
        platform::Quaternion::Euler(fromEuler), platform::Quaternion::Euler(toEuler), t));
}

}  // namespace qt
