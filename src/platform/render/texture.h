#pragma once

#include <cstdint>

#include "platform/core/resources.h"
#include "platform/math/vector2.h"

namespace platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// Base of every image the renderer can sample: 2D and 3D textures, render
// targets. Headless, a texture is its description (and, for the CPU-side
// kinds, its pixels); the GL backend uploads it when `updateCount` changes.
class Texture : public Resource {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    // One over the size in pixels.
    Vector2 texelSize() const;

    FilterMode filterMode() const { return filter_mode_; }
    void set_filterMode(FilterMode mode) { filter_mode_ = mode; }
    // Reads the horizontal mode; setting it sets all axes.
    TextureWrapMode wrapMode() const { return wrap_u_; }
    void set_wrapMode(TextureWrapMode mode) { wrap_u_ = wrap_v_ = wrap_w_ = mode; }
    TextureWrapMode wrapModeU() const { return wrap_u_; }
    void set_wrapModeU(TextureWrapMode mode) { wrap_u_ = mode; }
    TextureWrapMode wrapModeV() const { return wrap_v_; }
    void set_wrapModeV(TextureWrapMode mode) { wrap_v_ = mode; }
    TextureWrapMode wrapModeW() const { return wrap_w_; }
    void set_wrapModeW(TextureWrapMode mode) { wrap_w_ = mode; }
    int anisoLevel() const { return aniso_level_; }
    void set_anisoLevel(int level) { aniso_level_ = level; }

    // Bumped whenever the contents or size change and the GPU copy is stale.
    std::uint32_t updateCount() const { return update_count_; }

  protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void MarkUpdated() { ++update_count_; }

    // The pixel index of coordinate `i` on an axis of `size` pixels under `mode`.
    static int WrapIndex(int i, int size, TextureWrapMode mode);

  private:
    int width_;
    int height_;
    FilterMode filter_mode_ = FilterMode::Bilinear;
    TextureWrapMode wrap_u_ = TextureWrapMode::Repeat;
    TextureWrapMode wrap_v_ = TextureWrapMode::Repeat;
    TextureWrapMode wrap_w_ = TextureWrapMode::Repeat;
    int aniso_level_ = 1;
    std::uint32_t update_count_ = 0;
};

}  // namespace platform
