/*
 * Fades one level page between its look in focus and a tenth of its alpha, and turns its taps on
 * or off. Init has to run after the photographs are in place and before the first LerpAlpha, since
 * the alphas it records are the base of each later fade.
 */
#include "game/ui/page.h"

#include <vector>

#include "game/ui/photo_slot.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qt {

namespace {
constexpr float kAlphaScale = 0.1f;

template <class G>
void Fade(std::map<std::uint64_t, Page::Recorded<G>>& recorded, float t) {
    for (auto& [id, entry] : recorded) {
        G* graphic = entry.graphic.get();
        if (graphic == nullptr) {
            continue;
        }
        platform::Color color = graphic->color();
        // The alpha comes from the recorded colour, so repeated calls do not add up: a recorded
        // 0.8 gives 0.8 at t 0, 0.44 at 0.5 and 0.08 at 1. Red, green and blue stay as they are
        // now, which keeps tints set after Init.
        color.a = platform::Mathf::Lerp(entry.color.a, entry.color.a * kAlphaScale, t);
        graphic->set_color(color);
    }
}
}  // namespace

void Page::Init() {
    platform::RectTransform* rect = m_RectTransform.get();
    if (rect == nullptr) {
        return;
    }
    std::vector<platform::Image*> images;
    rect->gameObject().GetComponentsInChildren(images, false);
    for (platform::Image* image : images) {
        m_ImageInfos[image->instance_id()] = {image, image->color()};
    }
    std::vector<platform::Text*> texts;
    rect->gameObject().GetComponentsInChildren(texts, false);
    for (platform::Text* text : texts) {
        m_TextInfos[text->instance_id()] = {text, text->color()};
    }
    m_DefaultAnchoredPosition = rect->anchoredPosition();
}

void Page::LerpAlpha(float t) {
    t = platform::Mathf::Clamp01(t);
    Fade(m_ImageInfos, t);
    Fade(m_TextInfos, t);
}

void Page::ActiveButton(bool active) {
    for (const platform::Ref<PhotoSlot>& slot : m_PhotoSlots) {
        if (PhotoSlot* photo = slot.get()) {
            if (auto* button = photo->gameObject().GetComponent<platform::Button>()) {
                button->set_interactable(active);
            }
        }
    }
}

}  // namespace qt
