#pragma once

#include <memory>

#include "platform/core/resources.h"
#include "platform/math/bounds.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/texture2d.h"

namespace platform {

// A rectangle of a texture drawn as an interface image or a flat picture.
// Sprites loaded from a PNG own their texture; sprites made with Create refer
// to a texture someone else keeps.
class Sprite final : public Resource {
  public:
    // `rect` in pixels of the texture; `pivot` normalised within the rectangle
    // ((0.5, 0.5) is its centre).
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A sprite covering all of a texture it owns, pivot in the centre.
    static std::unique_ptr<Sprite> FromTexture(std::unique_ptr<Texture2D> texture);

    Texture2D* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixels_per_unit_; }
    // The local box of the sprite drawn in the world: pixels over pixelsPerUnit.
    Bounds bounds() const;

  private:
    Sprite() = default;

    Ref<Texture2D> texture_;
    std::unique_ptr<Texture2D> own_texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixels_per_unit_ = 100.0f;
};

}  // namespace platform
