#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/texture.h"

namespace platform {

// Pixel formats of CPU-side textures. 8-bit formats round what is written to
// steps of 1/255 and clamp it to 0..1, so reading back shows what the GPU gets;
// they keep their pixels as bytes (one a pixel for Alpha8, three for RGB24,
// four for RGBA32 and ARGB32), the others as floats.
enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32, RGBAHalf, RGBAFloat };

// A 2D picture kept on the CPU: made in code or loaded from a PNG. Row 0 is the
// bottom row, as in screen points. Pixel changes reach the GPU on Apply.
class Texture2D final : public Texture {
  public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

    TextureFormat format() const { return format_; }
    int mipmapCount() const;
    bool isReadable() const { return readable_; }

    // Coordinates outside the picture follow the wrap mode.
    Color GetPixel(int x, int y) const;
    // Writes outside the picture are ignored.
    void SetPixel(int x, int y, Color color);
    // Row by row from the bottom; `colors` must hold width * height entries.
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> colors);
    // Bilinear sample at normalised coordinates: (0, 0) is the lower-left corner of
    // the lower-left pixel, pixel centres lie at (i + 0.5) / size. Outside 0..1 the
    // wrap mode (clamp or repeat) decides.
    Color GetPixelBilinear(float u, float v) const;
    // Hands the pixel changes to the GPU. A texture made no longer readable keeps
    // only its GPU copy: pixel access then reads black and writes nothing.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Changes the size; the pixels become transparent black.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Copies a rectangle of the current screen image into this texture at
    // (destX, destY). Headless the screen holds the colour it was last cleared to.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

    // PNG bytes of the picture (RGB for RGB24, grey plus alpha for Alpha8, RGBA
    // otherwise); empty when the texture is not readable.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Baseline JPEG bytes of the colour (alpha dropped) at `quality` 1..100 (clamped);
    // empty when the texture is not readable.
    std::vector<std::uint8_t> EncodeToJPG(int quality) const;
    // Replaces size and pixels with a decoded PNG (or JPEG); the format becomes
    // RGBA32. False, leaving the texture as it was, for bytes that are no picture.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // The raw pixels for the renderer, row by row from the bottom: the bytes of an
    // 8-bit format (see TextureFormat; RGBA32 and ARGB32 both in the order RGBA),
    // empty for the others, whose pixels are `pixelColors`.
    std::span<const std::uint8_t> pixelBytes() const { return bytes_; }
    // The pixels of RGBAHalf and RGBAFloat; empty for the 8-bit formats.
    std::span<const Color> pixelColors() const { return colors_; }
    // The bytes a pixel of `format` takes in `pixelBytes`; 0 for the float formats.
    static int BytesPerPixel(TextureFormat format);

    // Shared 4 x 4 textures for "no texture" defaults.
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();

  private:
    std::size_t PixelCount() const;
    Color ReadAt(std::size_t index) const;
    void WriteAt(std::size_t index, Color color);
    // Sizes the pixel store for the format and fills it with transparent black.
    void ClearPixels();
    // The pixels as bytes, rows from the top: grey plus alpha for 2 channels, RGB for
    // 3, RGBA for 4.
    std::vector<std::uint8_t> TopDownBytes(int channels) const;

    TextureFormat format_;
    bool mip_chain_;
    bool readable_ = true;
    std::vector<std::uint8_t> bytes_;
    std::vector<Color> colors_;
};

}  // namespace platform
