#pragma once

#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/render/texture2d.h"

namespace platform {

// A volume of pixels (colour lookup cubes): slice by slice, each slice row by
// row from the bottom.
class Texture3D final : public Texture {
  public:
    Texture3D(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);

    int depth() const { return depth_; }
    TextureFormat format() const { return format_; }

    Color GetPixel(int x, int y, int z) const;
    void SetPixel(int x, int y, int z, Color color);
    std::vector<Color> GetPixels() const { return pixels_; }
    // Ignored unless `colors` holds width * height * depth entries.
    void SetPixels(std::span<const Color> colors);
    void Apply(bool updateMipmaps = true) {
        (void)updateMipmaps;
        MarkUpdated();
    }
    const std::vector<Color>& pixels() const { return pixels_; }

  private:
    std::size_t IndexOf(int x, int y, int z) const;

    int depth_;
    TextureFormat format_;
    std::vector<Color> pixels_;
};

}  // namespace platform
