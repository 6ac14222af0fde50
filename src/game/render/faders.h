#pragma once

namespace qt {

// Fades of the post-processing effects' intensities. Each finds the post
// effector on the main camera and does nothing without one; the effector and
// its effects arrive with the renderer, so for now every fade finds none.
class GaussianBlurFader {
  public:
    static void Fade(bool fadeIn, float duration);
};

class FilmGrainFader {
  public:
    static void Fade(bool fadeIn, float duration, float intensity);
};

class VignettingFader {
  public:
    static void Fade(bool fadeIn, float duration, float intensity);
};

}  // namespace qt
