/*
 * Computes texel sizes and maps out-of-range pixel coordinates back into a texture according to
 * its wrap mode.
 */
#include "platform/render/texture.h"

namespace platform {

Vector2 Texture::texelSize() const {
    return {width_ > 0 ? 1.0f / static_cast<float>(width_) : 0.0f,
            height_ > 0 ? 1.0f / static_cast<float>(height_) : 0.0f};
}

int Texture::WrapIndex(int i, int size, TextureWrapMode mode) {
    if (size <= 0) {
        return 0;
    }
    switch (mode) {
        case TextureWrapMode::Repeat: {
            // The remainder of a negative number is zero or negative in C++, hence the shift: -1
            // with size 4 gives 3.
            const int wrapped = i % size;
            return wrapped < 0 ? wrapped + size : wrapped;
        }
        case TextureWrapMode::Mirror: {
            // One period is the picture and its mirror image: with size 4, 5 gives 8 - 1 - 5 = 2,
            // and -1 becomes 7, then 0.
            const int period = size * 2;
            int wrapped = i % period;
            if (wrapped < 0) {
                wrapped += period;
            }
            return wrapped < size ? wrapped : period - 1 - wrapped;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects about the lower edge only, so -1 gives 0 and -2 gives 1; beyond one
            // picture's length it holds the last pixel.
            const int mirrored = i < 0 ? -1 - i : i;
            return mirrored < size ? mirrored : size - 1;
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

}  // namespace platform
