#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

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

// An interface text in the colour of the graphic. Nothing draws glyphs yet; the
// preferred size is an estimate of half an em per character.
class Text final : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    int fontSize() const { return font_size_; }
    void set_fontSize(int size) { font_size_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor alignment) { alignment_ = alignment; }

    // The longest line's characters (not bytes) x fontSize x 0.5.
    float preferredWidth() const override;
    // The number of lines x fontSize.
    float preferredHeight() const override;

    void Configure(const ComponentSettings& settings) override;

  private:
    std::string text_;
    int font_size_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace platform
