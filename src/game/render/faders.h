#pragma once

namespace qt {

// Fades of the post-processing effects' strengths. Each finds the post
// effector on the main camera (nothing happens without one) and tweens the
// setting from its value now to the target; a fade does not stop another one
// still running on the same setting.
class GaussianBlurFader {
  public:
    // To 1 in, to 0 out.
    static void Fade(bool fadeIn, float duration);
};

class FilmGrainFader {
  public:
    // To `intensity` in, to 0 out.
    static void Fade(bool fadeIn, float duration, float intensity);
};

class VignettingFader {
  public:
    // To `intensity` in, to 0 out.
    static void Fade(bool fadeIn, float duration, float intensity);
};

}  // namespace qt
