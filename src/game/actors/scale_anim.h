#pragma once

#include "platform/core/object.h"
#include "platform/math/vector2.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
}

namespace qt {

// Grows an interface element from its resting size to m_Scale times that size, then snaps
// it back: the tutorial's circle widening around the tile to tap.
class ScaleAnim {
  public:
    ScaleAnim() = default;
    // A growth still running when its owner goes is stopped, so no completion reaches it.
    ~ScaleAnim();
    ScaleAnim(const ScaleAnim&) = delete;
    ScaleAnim& operator=(const ScaleAnim&) = delete;

    // Takes the element's current size as its resting size.
    void Init();
    // Grows from the resting size over m_Duration; running from here on, also without an
    // element.
    void Start();
    // Ends the growth at once, the element back at its resting size.
    void Abort();

    platform::Ref<platform::RectTransform> m_RectTransform;
    bool m_Runing = false;
    float m_Duration = 1.0f;
    float m_Scale = 2.5f;
    platform::Vector2 m_DefaultSizeDelta;

  protected:
    void OnCompleteEnlarge();

  private:
    platform::Tween m_Tween;
};

}  // namespace qt
