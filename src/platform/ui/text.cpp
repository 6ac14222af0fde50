#include "platform/ui/text.h"

#include <array>
#include <string_view>

#include "platform/core/component_settings.h"

namespace platform {

namespace {

constexpr std::array<std::string_view, 9> kAnchorNames{
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight",
};

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

float Text::preferredWidth() const {
    int longest = 0;
    int current = 0;
    for (const char c : text_) {
        if (c == '\n') {
            current = 0;
        } else if (!IsContinuationByte(c)) {
            ++current;
        }
        longest = current > longest ? current : longest;
    }
    return static_cast<float>(longest) * static_cast<float>(font_size_) * 0.5f;
}

float Text::preferredHeight() const {
    if (text_.empty()) {
        return 0.0f;
    }
    int lines = 1;
    for (const char c : text_) {
        lines += c == '\n' ? 1 : 0;
    }
    return static_cast<float>(lines * font_size_);
}

void Text::Configure(const ComponentSettings& settings) {
    Graphic::Configure(settings);
    text_ = settings.String("text", text_);
    font_size_ = settings.Int("fontSize", font_size_);
    const std::string anchor = settings.String("alignment", "");
    for (std::size_t i = 0; i < kAnchorNames.size(); ++i) {
        if (anchor == kAnchorNames[i]) {
            alignment_ = static_cast<TextAnchor>(i);
        }
    }
}

}  // namespace platform
