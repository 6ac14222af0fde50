#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/graphic.h"

namespace platform {

class Font;
class Texture2D;

// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// One glyph of a text ready to draw: a rectangle in the text's RectTransform
// space (canvas units, the pivot at the origin, y up), the part of the font's
// atlas it shows, and the colour to multiply the atlas's alpha with (the
// text's draw colour: colour x tint, alpha x the canvas groups').
struct TextQuad {
    Vector2 min;
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
    Color color;
};

// An interface text: UTF-8, '\n' breaks lines, laid out with the font's
// advances and kerning inside the element's rectangle by `alignment`. Texts
// overflow their rectangle rather than wrap.
//
// For the renderer: `atlas()` is the texture every quad samples (Alpha8;
// watch its updateCount), `quads()` the glyphs in drawing order. The quads are
// rebuilt only when the string, font, size, alignment, rectangle or draw colour
// changed since the last call, into the same storage, so reading them every
// frame for a text that does not change costs no allocation.
//
// Template settings: those of Graphic, "text", "fontSize" (pixels to the em at
// the canvas's reference resolution), "alignment" (a TextAnchor name), "font"
// (a resource path; the default face when absent).
class Text final : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    int fontSize() const { return font_size_; }
    void set_fontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor alignment);

    // The face used: the one set, else the default face (null when neither exists).
    Font* font() const;
    void set_font(Font* font);

    // The longest line's advance and the lines' total height, from the font's
    // metrics at fontSize. Without any font: half an em a character and one em
    // a line.
    float preferredWidth() const override;
    float preferredHeight() const override;

    const std::vector<TextQuad>& quads() const;
    Texture2D* atlas() const;
    // Rises each time the quads are rebuilt.
    std::uint32_t quadsVersion() const { return quads_version_; }

    void Configure(const ComponentSettings& settings) override;

  private:
    // Why the quads were last built: compared on every read.
    struct LayoutKey {
        std::uint32_t textVersion = 0;
        const Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Rect rect;
        Color color;
        bool valid = false;
    };
    void Rebuild(Font& font, Rect rect, Color color) const;
    float LineWidth(Font& font, std::string_view line) const;

    std::string text_;
    int font_size_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::uint32_t text_version_ = 1;
    Ref<Font> font_;
    bool font_set_ = false;
    // The default face, looked up once (and again should it be unloaded).
    mutable Ref<Font> default_font_;
    mutable bool default_missing_ = false;

    mutable std::vector<TextQuad> quads_;
    mutable LayoutKey built_;
    mutable std::uint32_t quads_version_ = 0;
};

// Decodes one UTF-8 character at `at` and moves past it; a malformed sequence
// reads as U+FFFD and skips one byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace platform
