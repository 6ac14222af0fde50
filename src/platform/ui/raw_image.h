#pragma once

#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/ui/graphic.h"

namespace platform {

class Texture;

// An interface rectangle that shows any texture (render targets included),
// sampling the part of it that `uvRect` names in 0..1 texture coordinates.
class RawImage final : public Graphic {
  public:
    Texture* texture() const;
    void set_texture(Texture* texture);
    Rect uvRect() const { return uv_rect_; }
    void set_uvRect(Rect rect) { uv_rect_ = rect; }

    // The shown part of the texture in pixels (0 without a texture).
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Configure(const ComponentSettings& settings) override;

  private:
    Ref<Texture> texture_;
    Rect uv_rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
