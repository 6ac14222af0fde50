/*
 * Keeps a picture in one of two CPU stores, bytes for the 8-bit formats and float colours for the
 * others, and moves pixels between them, the screen and PNG or JPEG data. ReadAt and WriteAt hide
 * which store is in use, so pixel access and the encoders work the same way for each format.
 * ClearPixels sizes the stores from the current format and size, so both must be set before it
 * runs. Pixel writes change only the CPU side; Apply or Reinitialize raises the update count that
 * signals a stale GPU copy.
 */
#include "platform/render/texture2d.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"

namespace platform {
namespace {

// Rounds to the nearest step instead of truncating: 0.5 becomes 127.5 and is stored as 128. A byte
// that goes through FromByte and back comes out unchanged.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

float FromByte(std::uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

// Write callback for the stb encoders, which may deliver a file in several chunks, so each is
// added at the end. `context` must be the output vector given to the encoder.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Negative sizes become 0 here, because ClearPixels converts the size to an unsigned count and a
// negative one would turn huge.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(std::max(width, 0), std::max(height, 0)), format_(format), mip_chain_(mipChain) {
    ClearPixels();
}

int Texture2D::BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return 1;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return 4;
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            break;
    }
    // 0 marks a float format; PixelCount and ClearPixels test for it to choose the store.
    return 0;
}

// Counts halvings of the larger side down to 1, rounding down: 256 x 64 gives 9 levels, 5 x 5
// gives 3 (5, 2, 1). An empty texture still reports 1.
int Texture2D::mipmapCount() const {
    if (!mip_chain_) {
        return 1;
    }
    int levels = 1;
    for (int size = std::max(width(), height()); size > 1; size /= 2) {
        ++levels;
    }
    return levels;
}

// Counts what is stored, not width times height, so it drops to 0 once Apply has discarded the
// pixels while the size stays. Callers use that to detect that there is nothing to read.
std::size_t Texture2D::PixelCount() const {
    const int bytes = BytesPerPixel(format_);
    return bytes > 0 ? bytes_.size() / static_cast<std::size_t>(bytes) : colors_.size();
}

void Texture2D::ClearPixels() {
    const std::size_t count =
        static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
    const auto bytes = static_cast<std::size_t>(BytesPerPixel(format_));
    // Both stores are reassigned, which empties the one the format does not use. A 4 x 4 RGB24
    // texture gets 48 bytes and no colours.
    bytes_.assign(count * bytes, 0);
    colors_.assign(bytes > 0 ? 0 : count, Color::clear());
}

// `index` is not checked, so callers must keep it below PixelCount. Channels a format lacks are
// filled in: Alpha8 reads as black with its alpha, RGB24 as fully opaque, even just after
// ClearPixels.
Color Texture2D::ReadAt(std::size_t index) const {
    switch (format_) {
        case TextureFormat::Alpha8:
            return {0, 0, 0, FromByte(bytes_[index])};
        case TextureFormat::RGB24: {
            const std::uint8_t* texel = &bytes_[index * 3];
            return {FromByte(texel[0]), FromByte(texel[1]), FromByte(texel[2]), 1.0f};
        }
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32: {
            const std::uint8_t* texel = &bytes_[index * 4];
            return {FromByte(texel[0]), FromByte(texel[1]), FromByte(texel[2]), FromByte(texel[3])};
        }
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            break;
    }
    return colors_[index];
}

// The mirror of ReadAt, with the same unchecked index. Channels the format lacks are dropped, and
// float formats keep values outside 0..1 as they are.
void Texture2D::WriteAt(std::size_t index, Color color) {
    switch (format_) {
        case TextureFormat::Alpha8:
            bytes_[index] = ToByte(color.a);
            return;
        case TextureFormat::RGB24: {
            std::uint8_t* texel = &bytes_[index * 3];
            texel[0] = ToByte(color.r);
            texel[1] = ToByte(color.g);
            texel[2] = ToByte(color.b);
            return;
        }
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32: {
            std::uint8_t* texel = &bytes_[index * 4];
            texel[0] = ToByte(color.r);
            texel[1] = ToByte(color.g);
            texel[2] = ToByte(color.b);
            texel[3] = ToByte(color.a);
            return;
        }
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            break;
    }
    colors_[index] = color;
}

Color Texture2D::GetPixel(int x, int y) const {
    // The empty case must leave before WrapIndex, which would otherwise be given an axis of size
    // 0.
    if (!readable_ || PixelCount() == 0) {
        return Color::black();
    }
    const int column = WrapIndex(x, width(), wrapModeU());
    const int row = WrapIndex(y, height(), wrapModeV());
    return ReadAt(static_cast<std::size_t>(row) * static_cast<std::size_t>(width()) +
                  static_cast<std::size_t>(column));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Coordinates are not wrapped here, unlike in GetPixel. The readable test matters as well:
    // after Apply has dropped the store the size is unchanged, so the range tests alone would let
    // a write through to an empty vector.
    if (!readable_ || x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    WriteAt(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                static_cast<std::size_t>(x),
            color);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors(PixelCount());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i] = ReadAt(i);
    }
    return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // All or nothing: a span of the wrong length changes no pixel.
    if (!readable_ || colors.size() != PixelCount()) {
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        WriteAt(i, colors[i]);
    }
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!readable_ || PixelCount() == 0) {
        return Color::black();
    }
    // Pixel centres lie at half steps, hence the shift by 0.5. With width 4, u = 0.5 gives x =
    // 1.5, an equal blend of columns 1 and 2.
    const float x = u * static_cast<float>(width()) - 0.5f;
    const float y = v * static_cast<float>(height()) - 0.5f;
    // floor, not a cast, keeps the weights in 0..1 left of the first centre: x = -0.5 gives column
    // -1 with weight 0.5, and GetPixel then wraps the -1.
    const float left = std::floor(x);
    const float bottom = std::floor(y);
    const float tx = x - left;
    const float ty = y - bottom;
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(bottom);
    const Color lower = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color upper = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(lower, upper, ty);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    MarkUpdated();
    if (makeNoLongerReadable) {
        readable_ = false;
        bytes_.clear();
        // clear alone keeps the capacity, so this asks for the memory back too.
        bytes_.shrink_to_fit();
        colors_.clear();
        colors_.shrink_to_fit();
    }
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, format_, mip_chain_);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Refuses negative sizes before touching anything, where the constructor clamps them.
    if (width < 0 || height < 0) {
        return false;
    }
    format_ = format;
    mip_chain_ = mipChain;
    // A texture whose pixels were dropped by Apply becomes usable again, since ClearPixels builds
    // a new store.
    readable_ = true;
    SetSize(width, height);
    ClearPixels();
    MarkUpdated();
    return true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
    (void)recalculateMipMaps;
    // Prepares the fallback colour: that of the active target, else of the screen, else black when
    // there is no render system.
    const RenderTexture* from = RenderTexture::active();
    if (from == nullptr) {
        from = RenderSystem::Find() ? &RenderSystem::Find()->screen() : nullptr;
    }
    const Color content = from ? from->contentColor() : Color::black();
    const int columns = static_cast<int>(source.width);
    const int rows = static_cast<int>(source.height);
    RenderSystem* system = RenderSystem::Find();
    // Real pixels are preferred when a device exists. It receives the active target unreplaced,
    // null meaning the screen. If it reports failure, the solid fill below runs instead.
    if (system != nullptr && system->device() != nullptr && columns > 0 && rows > 0) {
        const RenderTexture* active = RenderTexture::active();
        // Kept between calls so that repeated read-backs can reuse its memory.
        static thread_local std::vector<Color> read;
        if (system->device()->ReadPixels(active, static_cast<int>(source.x),
                                         static_cast<int>(source.y), columns, rows, read)) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    // SetPixel discards whatever falls outside this texture, so the destination
                    // rectangle needs no clipping.
                    SetPixel(destX + column, destY + row,
                             read[static_cast<std::size_t>(row * columns + column)]);
                }
            }
            return;
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            SetPixel(destX + column, destY + row, content);
        }
    }
}

// Callers must check that the texture is readable first: the buffer is sized by PixelCount, but
// the loops run over width and height.
std::vector<std::uint8_t> Texture2D::TopDownBytes(int channels) const {
    std::vector<std::uint8_t> rows(PixelCount() * static_cast<std::size_t>(channels));
    std::size_t next = 0;
    // Image files run from the top row; ours from the bottom.
    for (int y = height() - 1; y >= 0; --y) {
        for (int x = 0; x < width(); ++x) {
            const Color pixel =
                ReadAt(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                       static_cast<std::size_t>(x));
            if (channels == 2) {
                // Alpha8 pixels read as black, so the grey channel is written as constant white
                // and the picture lives in the alpha.
                rows[next++] = 255;
                rows[next++] = ToByte(pixel.a);
                continue;
            }
            rows[next++] = ToByte(pixel.r);
            rows[next++] = ToByte(pixel.g);
            rows[next++] = ToByte(pixel.b);
            if (channels == 4) {
                rows[next++] = ToByte(pixel.a);
            }
        }
    }
    return rows;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (!readable_ || width() == 0 || height() == 0) {
        return png;
    }
    const int channels =
        format_ == TextureFormat::RGB24 ? 3 : (format_ == TextureFormat::Alpha8 ? 2 : 4);
    const std::vector<std::uint8_t> rows = TopDownBytes(channels);
    stbi_write_png_to_func(AppendBytes, &png, width(), height(), channels, rows.data(),
                           width() * channels);
    return png;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<std::uint8_t> jpg;
    if (!readable_ || width() == 0 || height() == 0) {
        return jpg;
    }
    // Alpha8 has no colour to keep, so its JPEG comes out black.
    const std::vector<std::uint8_t> rows = TopDownBytes(3);
    stbi_write_jpg_to_func(AppendBytes, &jpg, width(), height(), 3, rows.data(),
                           std::clamp(quality, 1, 100));
    return jpg;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return false;
    }
    int imageWidth = 0;
    int imageHeight = 0;
    int channelsInFile = 0;
    // Asks for four channels whatever the file holds, so the copy below can rely on 4 bytes a
    // pixel. The buffer belongs to stb and must go back through stbi_image_free.
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &imageWidth,
                              &imageHeight, &channelsInFile, STBI_rgb_alpha);
    if (decoded == nullptr) {
        return false;
    }
    // Runs only after decoding succeeded, which is what leaves the texture untouched on failure.
    // It also sizes `bytes_` for the copy and raises the update count.
    Reinitialize(imageWidth, imageHeight, TextureFormat::RGBA32, mip_chain_);
    // The file's rows run from the top, ours from the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(imageWidth) * 4u;
    for (int y = 0; y < imageHeight; ++y) {
        // With a height of 3, our row 0 takes file row 2.
        const stbi_uc* row = decoded + static_cast<std::size_t>(imageHeight - 1 - y) * rowBytes;
        std::copy_n(
            row, rowBytes,
            bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    }
    stbi_image_free(decoded);
    return true;
}

namespace {
Texture2D* MakeSolid(Color color, const char* name) {
    auto* texture = new Texture2D(4, 4, TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, color);
        }
    }
    texture->set_name(name);
    texture->Apply();
    return texture;
}
}  // namespace

Texture2D* Texture2D::whiteTexture() {
    // Built on the first call and then shared by all callers, so a pixel changed through one
    // pointer shows for everyone.
    static Texture2D* texture = MakeSolid(Color::white(), "white");
    return texture;
}

Texture2D* Texture2D::blackTexture() {
    static Texture2D* texture = MakeSolid(Color::black(), "black");
    return texture;
}

}  // namespace platform
