/*
 * Decodes UTF-8 text, measures it and lays it out as one textured quad per visible glyph inside
 * the element's rectangle. Font metrics are in atlas pixels and are scaled by font size over
 * Font::kAtlasEmPixels. Measuring and layout share LineWidth and split lines at '\n' in the same
 * way. quads() is the entry for drawing: it compares the current inputs with those of the last
 * build, calls Rebuild only when one differs, and raises quads_version_ so that a change can be
 * noticed.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <array>

#include "platform/core/component_settings.h"
#include "platform/core/resources.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// Configure casts the index of a name to TextAnchor, and Column and Row split that number by
// three, so the order must match the enum. "LowerCenter" has index 7: row 2, column 1.
constexpr std::array<std::string_view, 9> kAnchorNames{
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight",
};

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    // Continuation bytes have the bit form 10xxxxxx.
    return (c & 0xC0u) == 0x80u;
}

// 0 left or top, 1 centre, 2 right or bottom.
int Column(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

bool SameRect(Rect a, Rect b) {
    // Exact comparison is intended for the cache key: the smallest change has to trigger a new
    // layout.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool SameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// Reads one character and moves `at` past it; `at` must be below text.size(). Malformed input
// yields U+FFFD and advances by a single byte, so loops always make progress and decoding resumes
// at the next byte. The overlong pair C0 80 therefore gives two replacements.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80u) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
    } else {
        ++at;
        return kReplacement;
    }
    // A sequence cut off by the end of the text must not be read past it.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if (!IsContinuation(next)) {
            ++at;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode's end are no characters.
    static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by sequence length: two bytes must encode at least 0x80, three at least
    // 0x800.
    if (value < kSmallest[static_cast<std::size_t>(length)] || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return value;
}

void Text::set_text(std::string_view text) {
    // Setting the same text again keeps the version, and with it the built quads. Font size and
    // alignment need no version because quads() compares them by value.
    if (text == text_) {
        return;
    }
    text_.assign(text);
    ++text_version_;
}

void Text::set_fontSize(int size) {
    font_size_ = size;
}

void Text::set_alignment(TextAnchor alignment) {
    alignment_ = alignment;
}

Font* Text::font() const {
    if (font_set_) {
        return font_.get();
    }
    // A failed search is remembered too, so a missing default font is not looked up again on each
    // call.
    if (!default_font_ && !default_missing_) {
        Font* found = Font::Default();
        default_font_ = found;
        default_missing_ = found == nullptr;
    }
    return default_font_.get();
}

void Text::set_font(Font* font) {
    font_ = font;
    // A null font counts as set as well: font() then returns null and not the default.
    font_set_ = true;
}

// The width is in unscaled atlas pixels; callers apply the font size. Kerning is added between
// neighbours within the line only.
float Text::LineWidth(Font& font, std::string_view line) const {
    float width = 0.0f;
    const Font::Glyph* previous = nullptr;
    for (std::size_t at = 0; at < line.size();) {
        const Font::Glyph& glyph = font.GetGlyph(NextCodepoint(line, at));
        if (previous != nullptr) {
            width += font.Kerning(*previous, glyph);
        }
        width += glyph.advance;
        // Kept by address, so the glyph reference has to stay valid through the next GetGlyph
        // call.
        previous = &glyph;
    }
    return width;
}

float Text::preferredWidth() const {
    Font* face = font();
    float longest = 0.0f;
    std::string_view rest = text_;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        float width = 0.0f;
        if (face != nullptr) {
            width = LineWidth(*face, line) * static_cast<float>(font_size_) / Font::kAtlasEmPixels;
        } else {
            std::size_t characters = 0;
            for (std::size_t at = 0; at < line.size();) {
                NextCodepoint(line, at);
                ++characters;
            }
            // Without a font each character is taken as half the font size wide: three characters
            // at size 20 give 30.
            width = static_cast<float>(characters) * static_cast<float>(font_size_) * 0.5f;
        }
        longest = std::max(longest, width);
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return longest;
}

float Text::preferredHeight() const {
    if (text_.empty()) {
        return 0.0f;
    }
    // A trailing line break opens another, empty line: "a\nb\n" counts as three.
    const auto lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
    const Font* face = font();
    const float line =
        face != nullptr ? face->lineHeight() * static_cast<float>(font_size_) / Font::kAtlasEmPixels
                        : static_cast<float>(font_size_);
    return lines * line;
}

Texture2D* Text::atlas() const {
    const Font* face = font();
    return face != nullptr ? face->atlas() : nullptr;
}

const std::vector<TextQuad>& Text::quads() const {
    Font* face = font();
    const RectTransform* rectTransform = this->rectTransform();
    const Rect rect = rectTransform != nullptr ? rectTransform->rect() : Rect{};
    const Color color = drawColor();
    if (face == nullptr) {
        // The version rises only if there were quads to remove, so repeated calls without a font
        // report no change.
        if (!quads_.empty()) {
            quads_.clear();
            ++quads_version_;
        }
        // Forces a rebuild once a font is available again, even if all other inputs are the same.
        built_.valid = false;
        return quads_;
    }
    const bool same = built_.valid && built_.textVersion == text_version_ && built_.font == face &&
                      built_.fontSize == font_size_ && built_.alignment == alignment_ &&
                      SameRect(built_.rect, rect) && SameColor(built_.color, color);
    if (!same) {
        Rebuild(*face, rect, color);
        built_ = {text_version_, face, font_size_, alignment_, rect, color, true};
        ++quads_version_;
    }
    return quads_;
}

void Text::Rebuild(Font& font, Rect rect, Color color) const {
    quads_.clear();
    const float scale = static_cast<float>(font_size_) / Font::kAtlasEmPixels;
    const float lineHeight = font.lineHeight() * scale;
    const auto lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
    const float blockHeight = lines * lineHeight;

    // y grows upwards, so `top` is the upper edge of the text block. For a rectangle from -50 to
    // 50 and a block 40 high, it is 50 for the upper row, 20 for the middle and -10 for the lower.
    float top = rect.y + rect.height;
    if (Row(alignment_) == 1) {
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    } else if (Row(alignment_) == 2) {
        top = rect.y + blockHeight;
    }
    float baseline = top - font.ascent() * scale;

    std::string_view rest = text_;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const float width = LineWidth(font, line) * scale;
        float pen = rect.x;
        if (Column(alignment_) == 1) {
            // A line wider than the rectangle gives a negative margin and sticks out equally on
            // both sides.
            pen = rect.x + (rect.width - width) * 0.5f;
        } else if (Column(alignment_) == 2) {
            pen = rect.x + rect.width - width;
        }
        const Font::Glyph* previous = nullptr;
        for (std::size_t at = 0; at < line.size();) {
            const Font::Glyph& glyph = font.GetGlyph(NextCodepoint(line, at));
            if (previous != nullptr) {
                pen += font.Kerning(*previous, glyph) * scale;
            }
            // A glyph without a picture adds no quad but still moves the pen.
            if (glyph.hasPicture) {
                quads_.push_back({{pen + glyph.boxMin.x * scale, baseline + glyph.boxMin.y * scale},
                                  {pen + glyph.boxMax.x * scale, baseline + glyph.boxMax.y * scale},
                                  glyph.uvMin,
                                  glyph.uvMax,
                                  color});
            }
            pen += glyph.advance * scale;
            previous = &glyph;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
        baseline -= lineHeight;
    }
}

void Text::Configure(const ComponentSettings& settings) {
    Graphic::Configure(settings);
    // Goes through the setter so that the text version rises when the text differs.
    set_text(settings.String("text", text_));
    font_size_ = settings.Int("fontSize", font_size_);
    const std::string anchor = settings.String("alignment", "");
    // An absent or unknown name matches nothing and leaves the alignment as it was.
    for (std::size_t i = 0; i < kAnchorNames.size(); ++i) {
        if (anchor == kAnchorNames[i]) {
            alignment_ = static_cast<TextAnchor>(i);
        }
    }
    const std::string fontPath = settings.String("font", "");
    // set_font is skipped without a path, because calling it would turn off the default font.
    if (!fontPath.empty()) {
        set_font(Resources::Load<Font>(fontPath));
    }
}

}  // namespace platform
