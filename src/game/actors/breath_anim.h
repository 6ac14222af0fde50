#pragma once

#include <functional>

#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
}

namespace qt {

// One fade pulse of an interface image: in to full alpha, then out to nothing. The
// tutorial's hint pulses its finger and its circle with it.
class BreathAnim {
  public:
    BreathAnim() = default;
    // A pulse still fading when its owner goes is stopped, so no completion reaches it.
    ~BreathAnim();
    BreathAnim(const BreathAnim&) = delete;
    BreathAnim& operator=(const BreathAnim&) = delete;

    // Starts a pulse from alpha 0; whatever the image was doing is completed first.
    // Counts as running from here on, also without an image.
    void Start();
    // Fades the image out from where it is over the fade-out time, then calls `callback`.
    void End(std::function<void()> callback);
    // Stops the image's fades where they are.
    void Abort();

    platform::Ref<platform::Image> m_Image;
    // True from Start until the pulse has faded out.
    bool m_Runing = false;
    float m_FadeInDuration = 0.2f;
    float m_FadeOutDuration = 0.8f;

  protected:
    void OnCompleteFadeIn();
    void OnCompleteFadeOut();

  private:
    // The fade this pulse runs now; empty or stale when none.
    platform::Tween m_Tween;
};

}  // namespace qt
