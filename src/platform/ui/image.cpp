/*
 * Holds an image's sprite and fill settings, reads them from a template and reports the sprite's
 * size for layout. Configure lets Graphic read its settings first, then uses ReadEnum to turn
 * names into enum values. Changing the sprite does not resize the rectangle; that takes a call to
 * SetNativeSize.
 */
#include "platform/ui/image.h"

#include <array>
#include <string_view>

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/math/mathf.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// The order must match Image::Type, since ReadEnum casts the index: "Filled" is at 3 and becomes
// Type::Filled. The fill method names follow FillMethod in the same way.
constexpr std::array<std::string_view, 4> kTypeNames{"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 5> kFillMethodNames{"Horizontal", "Vertical", "Radial90",
                                                           "Radial180", "Radial360"};

// Names must match exactly, case included; a missing or unknown name quietly gives `fallback`.
template <class Enum, std::size_t N>
Enum ReadEnum(const ComponentSettings& settings, std::string_view key,
              const std::array<std::string_view, N>& names, Enum fallback) {
    const std::string name = settings.String(key, "");
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            return static_cast<Enum>(i);
        }
    }
    return fallback;
}

}  // namespace

Sprite* Image::sprite() const {
    return sprite_.get();
}

void Image::set_sprite(Sprite* sprite) {
    sprite_ = Ref<Sprite>(sprite);
}

void Image::set_fillAmount(float amount) {
    fill_amount_ = Mathf::Clamp01(amount);
}

float Image::preferredWidth() const {
    const Sprite* shown = sprite_.get();
    return shown ? shown->rect().width : 0.0f;
}

float Image::preferredHeight() const {
    const Sprite* shown = sprite_.get();
    return shown ? shown->rect().height : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    // Without a sprite the preferred size is 0, so returning here keeps the rectangle from
    // collapsing.
    if (rect == nullptr || sprite_.get() == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

void Image::Configure(const ComponentSettings& settings) {
    Graphic::Configure(settings);
    // "type" names the component itself in a template.
    type_ = ReadEnum(settings, "imageType", kTypeNames, type_);
    fill_method_ = ReadEnum(settings, "fillMethod", kFillMethodNames, fill_method_);
    fill_origin_ = settings.Int("fillOrigin", fill_origin_);
    fill_clockwise_ = settings.Bool("fillClockwise", fill_clockwise_);
    // Goes through the setter so that template values are clamped too: 1.5 is stored as 1.
    set_fillAmount(settings.Float("fillAmount", fill_amount_));
    preserve_aspect_ = settings.Bool("preserveAspect", preserve_aspect_);
    const std::string path = settings.String("sprite", "");
    if (!path.empty()) {
        // An empty path keeps the present sprite, but a failed load has already replaced it with
        // null when the warning is logged.
        sprite_ = Ref<Sprite>(Resources::Load<Sprite>(path));
        if (!sprite_) {
            Log::Warning(settings.source() + ": object \"" + settings.owner().name() +
                         "\": no sprite at \"" + path + "\"");
        }
    }
}

}  // namespace platform
