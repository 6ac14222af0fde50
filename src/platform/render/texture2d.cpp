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

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

float FromByte(std::uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(std::max(width, 0), std::max(height, 0)),
      format_(format),
      mip_chain_(mipChain),
      pixels_(static_cast<std::size_t>(std::max(width, 0)) *
                  static_cast<std::size_t>(std::max(height, 0)),
              Quantize(Color::clear())) {}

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

Color Texture2D::Quantize(Color color) const {
    switch (format_) {
        case TextureFormat::Alpha8:
            return {0, 0, 0, FromByte(ToByte(color.a))};
        case TextureFormat::RGB24:
            return {FromByte(ToByte(color.r)), FromByte(ToByte(color.g)), FromByte(ToByte(color.b)),
                    1.0f};
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return {FromByte(ToByte(color.r)), FromByte(ToByte(color.g)), FromByte(ToByte(color.b)),
                    FromByte(ToByte(color.a))};
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            break;
    }
    return color;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!readable_ || pixels_.empty()) {
        return Color::black();
    }
    const int column = WrapIndex(x, width(), wrapModeU());
    const int row = WrapIndex(y, height(), wrapModeV());
    return pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width()) +
                   static_cast<std::size_t>(column)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (!readable_ || x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
            static_cast<std::size_t>(x)] = Quantize(color);
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    if (!readable_ || colors.size() != pixels_.size()) {
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(),
                   [this](Color color) { return Quantize(color); });
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!readable_ || pixels_.empty()) {
        return Color::black();
    }
    const float x = u * static_cast<float>(width()) - 0.5f;
    const float y = v * static_cast<float>(height()) - 0.5f;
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
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, format_, mip_chain_);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (width < 0 || height < 0) {
        return false;
    }
    format_ = format;
    mip_chain_ = mipChain;
    readable_ = true;
    SetSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   Quantize(Color::clear()));
    MarkUpdated();
    return true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
    (void)recalculateMipMaps;
    const RenderTexture* from = RenderTexture::active();
    if (from == nullptr) {
        from = RenderSystem::Find() ? &RenderSystem::Find()->screen() : nullptr;
    }
    const Color content = from ? from->contentColor() : Color::black();
    const int columns = static_cast<int>(source.width);
    const int rows = static_cast<int>(source.height);
    RenderSystem* system = RenderSystem::Find();
    if (system != nullptr && system->device() != nullptr && columns > 0 && rows > 0) {
        const RenderTexture* active = RenderTexture::active();
        static thread_local std::vector<Color> read;
        if (system->device()->ReadPixels(active, static_cast<int>(source.x),
                                         static_cast<int>(source.y), columns, rows, read)) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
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

std::vector<std::uint8_t> Texture2D::TopDownBytes(int channels) const {
    std::vector<std::uint8_t> rows(pixels_.size() * static_cast<std::size_t>(channels));
    std::size_t next = 0;
    // Image files run from the top row; ours from the bottom.
    for (int y = height() - 1; y >= 0; --y) {
        for (int x = 0; x < width(); ++x) {
            const Color pixel =
                pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                        static_cast<std::size_t>(x)];
            if (channels == 2) {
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
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &imageWidth,
                              &imageHeight, &channelsInFile, STBI_rgb_alpha);
    if (decoded == nullptr) {
        return false;
    }
    Reinitialize(imageWidth, imageHeight, TextureFormat::RGBA32, mip_chain_);
    for (int y = 0; y < imageHeight; ++y) {
        const stbi_uc* row = decoded + static_cast<std::size_t>(imageHeight - 1 - y) *
                                           static_cast<std::size_t>(imageWidth) * 4u;
        for (int x = 0; x < imageWidth; ++x) {
            const stbi_uc* texel = row + static_cast<std::size_t>(x) * 4u;
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(imageWidth) +
                    static_cast<std::size_t>(x)] = Color(FromByte(texel[0]), FromByte(texel[1]),
                                                         FromByte(texel[2]), FromByte(texel[3]));
        }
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
    static Texture2D* texture = MakeSolid(Color::white(), "white");
    return texture;
}

Texture2D* Texture2D::blackTexture() {
    static Texture2D* texture = MakeSolid(Color::black(), "black");
    return texture;
}

}  // namespace platform
