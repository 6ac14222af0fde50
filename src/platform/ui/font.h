#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/resources.h"
#include "platform/math/vector2.h"
#include "platform/render/texture2d.h"

namespace platform {

// A TrueType face with its glyph atlas. Glyphs are rasterised once, at
// `kAtlasEmPixels` pixels to the em, into one Alpha8 Texture2D that every text
// in this face shares; a text of another size scales the same quads. The
// printable ASCII glyphs are rasterised when the font loads, any other
// character the first time a text asks for it (the atlas's `updateCount`
// then rises, so a renderer knows to upload it again).
//
// Loaded by resource path from ".ttf" files ("Fonts/Comfortaa-Bold").
class Font final : public Resource {
  public:
    static constexpr float kAtlasEmPixels = 64.0f;
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 512;
    // The face a text uses when its template names none.
    static constexpr std::string_view kDefaultPath = "Fonts/Comfortaa-Bold";

    // One glyph as the atlas holds it. Distances are in atlas pixels (one em is
    // kAtlasEmPixels), y up, relative to the pen on the baseline.
    struct Glyph {
        int index = 0;            // the face's own glyph number; 0 is the missing-glyph box
        float advance = 0.0f;     // how far the pen moves on
        Vector2 boxMin;           // lower-left corner of the picture
        Vector2 boxMax;           // upper-right corner
        Vector2 uvMin;            // where the picture lies in the atlas, 0..1,
        Vector2 uvMax;            // row 0 of the atlas at the bottom
        bool hasPicture = false;  // false for blanks and for glyphs the full atlas refused
    };

    // Null for bytes that hold no TrueType face.
    static std::unique_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes);
    // The default face from the resources, or null when it is not installed.
    static Font* Default();

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a Unicode code point, rasterised on first use.
    const Glyph& GetGlyph(char32_t codepoint);
    // The extra pen movement between two glyphs (negative pulls them together).
    float Kerning(const Glyph& left, const Glyph& right) const;

    // Vertical metrics in atlas pixels: ascent above the baseline (positive),
    // descent below it (negative), the gap between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return line_gap_; }
    float lineHeight() const { return ascent_ - descent_ + line_gap_; }

    Texture2D* atlas() const { return atlas_.get(); }

  private:
    Font();
    bool Init(std::vector<std::uint8_t> bytes);
    Glyph Rasterise(char32_t codepoint);

    struct Face;
    std::unique_ptr<Face> face_;
    std::unique_ptr<Texture2D> atlas_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float line_gap_ = 0.0f;

    // The atlas fills shelf by shelf from the bottom.
    int shelf_x_ = 0;
    int shelf_y_ = 0;
    int shelf_height_ = 0;
    bool warned_full_ = false;
    std::vector<std::uint8_t> scratch_;

    std::array<Glyph, 128> ascii_{};
    std::unordered_map<char32_t, Glyph> others_;
};

// Reads ".ttf" resources as Fonts.
void RegisterFontResourceLoader();

}  // namespace platform
