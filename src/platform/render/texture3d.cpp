/*
 * Stores a volume of colours in one flat array, x running fastest, then y, then z. Reads wrap on
 * each axis by its own mode, while writes outside the volume are ignored. Colours are kept exactly
 * as given, whatever the format.
 */
#include "platform/render/texture3d.h"

#include <algorithm>

namespace platform {

Texture3D::Texture3D(int width, int height, int depth, TextureFormat format, bool mipChain)
    : Texture(std::max(width, 0), std::max(height, 0)),
      depth_(std::max(depth, 0)),
      format_(format),
      pixels_(static_cast<std::size_t>(std::max(width, 0)) *
                  static_cast<std::size_t>(std::max(height, 0)) *
                  static_cast<std::size_t>(std::max(depth, 0)),
              Color::clear()) {
    (void)mipChain;
}

// Needs coordinates already in range. In a volume 4 wide and 3 high, (1, 2, 1) gives (1 * 3 + 2) *
// 4 + 1 = 21.
std::size_t Texture3D::IndexOf(int x, int y, int z) const {
    return (static_cast<std::size_t>(z) * static_cast<std::size_t>(height()) +
            static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(width()) +
           static_cast<std::size_t>(x);
}

Color Texture3D::GetPixel(int x, int y, int z) const {
    // A size of 0 on one axis empties the whole volume, and no index would then be valid.
    if (pixels_.empty()) {
        return Color::black();
    }
    return pixels_[IndexOf(WrapIndex(x, width(), wrapModeU()), WrapIndex(y, height(), wrapModeV()),
                           WrapIndex(z, depth_, wrapModeW()))];
}

void Texture3D::SetPixel(int x, int y, int z, Color color) {
    if (x < 0 || y < 0 || z < 0 || x >= width() || y >= height() || z >= depth_) {
        return;
    }
    pixels_[IndexOf(x, y, z)] = color;
}

void Texture3D::SetPixels(std::span<const Color> colors) {
    // A span of any other length is ignored, which keeps the copy within the array.
    if (colors.size() == pixels_.size()) {
        std::copy(colors.begin(), colors.end(), pixels_.begin());
    }
}

}  // namespace platform
