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

// Tweens one float setting of the effector. Bound to the effector, the tween
// dies with it, so the pointer it holds never dangles.
void FadeSetting(float PostEffector::*setting, float target, float duration) {
    PostEffector* effector = MainEffector();
    if (effector == nullptr) {
        return;
    }
    platform::Tweens::To([effector, setting] { return effector->*setting; },
                         [effector, setting](float value) { effector->*setting = value; }, target,
                         duration)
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
