#include "game/render/faders.h"

#include "game/render/post_effector.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

namespace qt {
namespace {

PostEffector* MainEffector() {
    platform::Camera* camera = platform::Camera::main();
    return camera != nullptr ? camera->gameObject().GetComponent<PostEffector>() : nullptr;
}

// Tweens one float setting of the effector; the tween stops writing once the
// effector is gone.
void FadeSetting(float PostEffector::*setting, float target, float duration) {
    PostEffector* effector = MainEffector();
    if (effector == nullptr) {
        return;
    }
    const platform::Ref<PostEffector> handle(effector);
    platform::Tweens::To([handle, setting] { return handle ? handle.get()->*setting : 0.0f; },
                         [handle, setting](float value) {
                             if (handle) {
                                 handle.get()->*setting = value;
                             }
                         },
                         target, duration)
        .SetTarget(*effector);
}

}  // namespace

void GaussianBlurFader::Fade(bool fadeIn, float duration) {
    FadeSetting(&PostEffector::gaussianBlurIntensity, fadeIn ? 1.0f : 0.0f, duration);
}

void FilmGrainFader::Fade(bool fadeIn, float duration, float intensity) {
    FadeSetting(&PostEffector::filmGrainIntensity, fadeIn ? intensity : 0.0f, duration);
}

void VignettingFader::Fade(bool fadeIn, float duration, float intensity) {
    FadeSetting(&PostEffector::vignettingIntensity, fadeIn ? intensity : 0.0f, duration);
}

}  // namespace qt
