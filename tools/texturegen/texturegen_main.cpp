// Writes the post-processing textures under OUT_DIR/Textures/PostProcessing:
// the colour lookup strip (Lut2D, 16 tiles of 16 x 16, a warm gentle grade),
// three film grain textures (FilmGrain0..2, grain in each colour channel) and
// the ambient occlusion's random vectors (RandomVectors). The noise comes from
// a fixed seed, so the bytes are the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/output_folder.h"
#include "png_writer.h"

namespace {

struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;  // top row first
};

// A small fixed-sequence generator (xorshift32): the same noise everywhere.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }

  private:
    std::uint32_t state_;
};

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The grade: a touch warmer and a little more contrast, so that the sandy
// world reads sunny on a phone. The world's shader grades the same way at low
// quality, where no lookup is drawn: change both together.
void Grade(float& r, float& g, float& b) {
    auto contrast = [](float c) { return c + (c - 0.5f) * 0.08f; };
    r = contrast(r) * 1.03f;
    g = contrast(g);
    b = contrast(b) * 0.96f;
}

Picture LookupStrip() {
    constexpr int kSize = 16;
    Picture strip{kSize * kSize, kSize, {}};
    strip.rgba.resize(static_cast<std::size_t>(strip.width * strip.height * 4));
    for (int row = 0; row < kSize; ++row) {
        // The strip's lowest row (green 0) is its last row from the top.
        const float green = static_cast<float>(kSize - 1 - row) / (kSize - 1);
        for (int x = 0; x < strip.width; ++x) {
            float r = static_cast<float>(x % kSize) / (kSize - 1);
            float g = green;
            float b = static_cast<float>(x / kSize) / (kSize - 1);
            Grade(r, g, b);
            const std::size_t at = static_cast<std::size_t>((row * strip.width + x) * 4);
            strip.rgba[at] = Byte(r);
            strip.rgba[at + 1] = Byte(g);
            strip.rgba[at + 2] = Byte(b);
            strip.rgba[at + 3] = 255;
        }
    }
    return strip;
}

// Grain around mid grey in every channel, softened a little so it does not
// shimmer on a small screen.
Picture Grain(std::uint32_t seed) {
    constexpr int kSize = 128;
    Noise noise(seed);
    std::vector<float> raw(kSize * kSize * 3);
    for (float& value : raw) {
        value = noise.Next();
    }
    Picture picture{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int px, int py) {
                    return raw[static_cast<std::size_t>(
                        (((py + kSize) % kSize) * kSize + (px + kSize) % kSize) * 3 + c)];
                };
                const float soft = at(x, y) * 0.6f + (at(x + 1, y) + at(x, y + 1)) * 0.2f;
                picture.rgba[static_cast<std::size_t>((y * kSize + x) * 4 + c)] = Byte(soft);
            }
            picture.rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = 255;
        }
    }
    return picture;
}

Picture RandomVectors() {
    constexpr int kSize = 64;
    Noise noise(0x9E3779B9u);
    Picture picture{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int i = 0; i < kSize * kSize; ++i) {
        // A unit vector in the sphere's upper half, stored as 0..1.
        const float angle = noise.Next() * 6.2831853f;
        const float z = noise.Next();
        const float planar = std::sqrt(1.0f - z * z);
        picture.rgba[static_cast<std::size_t>(i * 4)] =
            Byte(0.5f + 0.5f * planar * std::cos(angle));
        picture.rgba[static_cast<std::size_t>(i * 4 + 1)] =
            Byte(0.5f + 0.5f * planar * std::sin(angle));
        picture.rgba[static_cast<std::size_t>(i * 4 + 2)] = Byte(0.5f + 0.5f * z);
        picture.rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (const int failed = tools::PrepareOutputFolder(argc, argv, "texturegen",
                                                      "Textures/PostProcessing", folder)) {
        return failed;
    }
    const std::vector<std::pair<std::string, Picture>> pictures{
        {"Lut2D", LookupStrip()},           {"FilmGrain0", Grain(0x1234567u)},
        {"FilmGrain1", Grain(0x89ABCDEu)},  {"FilmGrain2", Grain(0x2468ACEu)},
        {"RandomVectors", RandomVectors()},
    };
    for (const auto& [name, picture] : pictures) {
        const std::filesystem::path file = folder / (name + ".png");
        if (!tools::WriteFile(file,
                              digitgen::EncodePng(picture.width, picture.height, picture.rgba))) {
            std::fprintf(stderr, "texturegen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
