#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qt {

class PhotoSlot;

// One level select page: its eight photographs and the colours its graphics
// have in focus, which the page turner fades towards a tenth of their alpha.
class Page {
  public:
    static constexpr int kSlots = 8;

    explicit Page(platform::RectTransform* rectTransform) : m_RectTransform(rectTransform) {}

    // Records the active graphics with their colours, and the position.
    void Init();
    // 0 in focus, 1 out of focus (alpha x 0.1).
    void LerpAlpha(float t);
    void ActiveButton(bool active);

    platform::Vector2 m_DefaultAnchoredPosition;
    platform::Ref<platform::RectTransform> m_RectTransform;
    std::array<platform::Ref<PhotoSlot>, kSlots> m_PhotoSlots{};

    template <class G>
    struct Recorded {
        platform::Ref<G> graphic;
        platform::Color color;
    };
    // Keyed by instance id: a stable order and no lookups by pointer.
    std::map<std::uint64_t, Recorded<platform::Image>> m_ImageInfos;
    std::map<std::uint64_t, Recorded<platform::Text>> m_TextInfos;
};

}  // namespace qt
