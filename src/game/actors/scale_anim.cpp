/*
 * Runs one size tween from the resting size captured by Init, which must come before Start. An
 * element of width 40 grows to 100 at scale 2.5, then snaps back.
 */
#include "game/actors/scale_anim.h"

#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace qt {

ScaleAnim::~ScaleAnim() {
    m_Tween.Kill();
}

void ScaleAnim::Init() {
    if (platform::RectTransform* element = m_RectTransform.get()) {
        m_DefaultSizeDelta = element->sizeDelta();
    }
}

void ScaleAnim::Start() {
    if (platform::RectTransform* element = m_RectTransform.get()) {
        platform::Tweens::Complete(*element);
        element->set_sizeDelta(m_DefaultSizeDelta);
        m_Tween = platform::Tweens::SizeDelta(*element, m_DefaultSizeDelta * m_Scale, m_Duration)
                      .OnComplete([this] { OnCompleteEnlarge(); });
    }
    // Set last, so a completion callback fired by the Complete call above cannot leave the flag
    // false.
    m_Runing = true;
}

void ScaleAnim::Abort() {
    if (platform::RectTransform* element = m_RectTransform.get()) {
        platform::Tweens::Complete(*element);
        // Follows Complete, which leaves a tween at its enlarged end.
        element->set_sizeDelta(m_DefaultSizeDelta);
    }
}

void ScaleAnim::OnCompleteEnlarge() {
    m_Runing = false;
    if (platform::RectTransform* element = m_RectTransform.get()) {
        element->set_sizeDelta(m_DefaultSizeDelta);
    }
}

}  // namespace qt
