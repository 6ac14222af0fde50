#include "game/render/faders.h"

namespace qt {

void GaussianBlurFader::Fade(bool fadeIn, float duration) {
    (void)fadeIn;
    (void)duration;
}

void FilmGrainFader::Fade(bool fadeIn, float duration, float intensity) {
    (void)fadeIn;
    (void)duration;
    (void)intensity;
}

void VignettingFader::Fade(bool fadeIn, float duration, float intensity) {
    (void)fadeIn;
    (void)duration;
    (void)intensity;
}

}  // namespace qt
