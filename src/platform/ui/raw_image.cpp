/*
 * Shows a texture, or the part of it that `uv_rect_` selects, and derives its preferred size from
 * that part.
 */
#include "platform/ui/raw_image.h"

#include "platform/core/component_settings.h"
#include "platform/core/resources.h"
#include "platform/render/texture2d.h"

namespace platform {

Texture* RawImage::texture() const {
    return texture_.get();
}

void RawImage::set_texture(Texture* texture) {
    texture_ = Ref<Texture>(texture);
}

// A texture 256 pixels wide with a `uv_rect_` width of 0.5 prefers 128; without a texture the
// result is 0.
float RawImage::preferredWidth() const {
    const Texture* shown = texture_.get();
    return shown ? static_cast<float>(shown->width()) * uv_rect_.width : 0.0f;
}

float RawImage::preferredHeight() const {
    const Texture* shown = texture_.get();
    return shown ? static_cast<float>(shown->height()) * uv_rect_.height : 0.0f;
}

void RawImage::Configure(const ComponentSettings& settings) {
    Graphic::Configure(settings);
    uv_rect_ = settings.RectValue("uvRect", uv_rect_);
    const std::string path = settings.String("texture", "");
    // Without a path the present texture stays.
    if (!path.empty()) {
        texture_ = Ref<Texture>(Resources::Load<Texture2D>(path));
    }
}

}  // namespace platform
