#include "game/actors/breath_anim.h"

#include <utility>

#include "platform/math/color.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace qt {

namespace {

void SetAlpha(platform::Image& image, float alpha) {
    platform::Color color = image.color();
    color.a = alpha;
    image.set_color(color);
}

}  // namespace

BreathAnim::~BreathAnim() {
    m_Tween.Kill();
}

void BreathAnim::Start() {
    if (platform::Image* image = m_Image.get()) {
        // A fade still running (a closing fade of the last task, say) ends where it was
        // going, without its completion: the new pulse owns the image now.
        platform::Tweens::Complete(*image);
        SetAlpha(*image, 0.0f);
        m_Tween = platform::Tweens::Fade(*image, 1.0f, m_FadeInDuration).OnComplete([this] {
            OnCompleteFadeIn();
        });
    }
    m_Runing = true;
}

void BreathAnim::End(std::function<void()> callback) {
    platform::Image* image = m_Image.get();
    if (image == nullptr) {
        return;
    }
    platform::Tweens::Kill(*image);
    m_Tween =
        platform::Tweens::Fade(*image, 0.0f, m_FadeOutDuration).OnComplete(std::move(callback));
}

void BreathAnim::Abort() {
    if (platform::Image* image = m_Image.get()) {
        platform::Tweens::Kill(*image);
    }
}

void BreathAnim::OnCompleteFadeIn() {
    platform::Image* image = m_Image.get();
    if (image == nullptr) {
        m_Runing = false;
        return;
    }
    m_Tween = platform::Tweens::Fade(*image, 0.0f, m_FadeOutDuration).OnComplete([this] {
        OnCompleteFadeOut();
    });
}

void BreathAnim::OnCompleteFadeOut() {
    m_Runing = false;
}

}  // namespace qt
