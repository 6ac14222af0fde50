/*
 * Loads a TrueType face through stb_truetype and packs its glyph pictures into one shared alpha
 * texture. FromBytes runs Init, which sets the scale before it creates the atlas and draws the
 * printable ASCII range; GetGlyph draws other characters on demand and keeps them. Both go through
 * Rasterise, which moves the shelf position on and writes pixels but leaves the Apply call to its
 * caller. Pictures are never moved, so texture coordinates handed out earlier stay valid.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <stb/stb_truetype.h>

#include "platform/core/log.h"

namespace platform {

namespace {

// Blank pixels kept around every picture so bilinear sampling never bleeds
// a neighbour into a glyph's edge.
constexpr int kPadding = 2;

}  // namespace

// stb_truetype keeps a pointer into `bytes` rather than a copy, so the buffer must stay unchanged
// for as long as `info` is used.
struct Font::Face {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
};

Font::Font() : face_(std::make_unique<Face>()) {}

// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes) {
    std::unique_ptr<Font> font(new Font());
    if (!font->Init(std::move(bytes))) {
        return nullptr;
    }
    return font;
}

Font* Font::Default() {
    return Resources::Load<Font>(kDefaultPath);
}

bool Font::Init(std::vector<std::uint8_t> bytes) {
    face_->bytes = std::move(bytes);
    // The stb calls below are given no length, so input this short, an empty vector included, is
    // turned away first.
    if (face_->bytes.size() < 12) {
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face_->bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face_->info, face_->bytes.data(), offset) == 0) {
        return false;
    }
    // At 64 pixels to the em, a face with 2048 units per em gets a scale of 0.03125, so an ascent
    // of 1600 units becomes 50 pixels.
    scale_ = stbtt_ScaleForMappingEmToPixels(&face_->info, kAtlasEmPixels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    line_gap_ = static_cast<float>(gap) * scale_;

    atlas_ = std::make_unique<Texture2D>(kAtlasWidth, kAtlasHeight, TextureFormat::Alpha8, false);
    atlas_->set_wrapMode(TextureWrapMode::Clamp);
    atlas_->set_name("font atlas");
    for (char32_t c = 32; c < 127; ++c) {
        ascii_[c] = Rasterise(c);
    }
    atlas_->Apply(false);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (codepoint >= 32 && codepoint < 127) {
        return ascii_[codepoint];
    }
    const auto found = others_.find(codepoint);
    if (found != others_.end()) {
        return found->second;
    }
    // A glyph the full atlas refused is stored as well, so it stays blank and is not tried again.
    // References into an unordered_map survive rehashing, so a caller may hold two glyphs for
    // Kerning.
    const Glyph glyph = Rasterise(codepoint);
    atlas_->Apply(false);
    return others_.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    if (left.index == 0 || right.index == 0) {
        return 0.0f;
    }
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left.index, right.index)) *
           scale_;
}

Font::Glyph Font::Rasterise(char32_t codepoint) {
    Glyph glyph;
    glyph.index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph.index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale_;

    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph.index, scale_, scale_, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // Blanks such as the space stop here with the advance already set, so the pen still moves.
    if (width <= 0 || height <= 0) {
        return glyph;
    }

    // With `shelf_x_` at 1000, a glyph 30 wide would give 1032, past 1024, so a new shelf opens.
    // Above a first shelf 46 high, `shelf_y_` becomes 48 and the picture starts at 50.
    if (shelf_x_ + width + kPadding > kAtlasWidth) {
        shelf_x_ = 0;
        shelf_y_ += shelf_height_ + kPadding;
        shelf_height_ = 0;
    }
    if (shelf_y_ + height + kPadding > kAtlasHeight) {
        if (!warned_full_) {
            Log::Warning("font atlas is full; further characters are left blank");
            warned_full_ = true;
        }
        return glyph;
    }
    const int atlasX = shelf_x_ + kPadding;
    const int atlasY = shelf_y_ + kPadding;
    shelf_x_ += width + kPadding;
    shelf_height_ = std::max(shelf_height_, height);

    scratch_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_MakeGlyphBitmap(&face_->info, scratch_.data(), width, height, width, scale_, scale_,
                          glyph.index);
    // The rasteriser writes rows from the top; the atlas counts them from the bottom.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t coverage =
                scratch_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(column)];
            atlas_->SetPixel(atlasX + column, atlasY + height - 1 - row,
                             {1.0f, 1.0f, 1.0f, static_cast<float>(coverage) / 255.0f});
        }
    }

    glyph.hasPicture = true;
    // The stb box counts y downward from the baseline, so signs flip and the edges swap: y0 = -45
    // and y1 = 1 give a boxMin.y of -1 and a boxMax.y of 45.
    glyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
    const float w = static_cast<float>(kAtlasWidth);
    const float h = static_cast<float>(kAtlasHeight);
    glyph.uvMin = {static_cast<float>(atlasX) / w, static_cast<float>(atlasY) / h};
    glyph.uvMax = {static_cast<float>(atlasX + width) / w, static_cast<float>(atlasY + height) / h};
    return glyph;
}

void RegisterFontResourceLoader() {
    Resources::RegisterLoader<Font>(
        {".ttf"}, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            // A file that cannot be opened yields no bytes, which FromBytes rejects with null.
            std::ifstream in(file, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            std::unique_ptr<Font> font = Font::FromBytes(std::move(bytes));
            if (!font) {
                Log::Warning(file.string() + ": not a TrueType font");
                return nullptr;
            }
            font->set_name(file.stem().string());
            return font;
        });
}

}  // namespace platform
