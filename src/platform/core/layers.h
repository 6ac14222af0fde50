#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

// The engine's 32 named physics layers. The project's layer names are fixed
// here: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
// 8 "Vehicle", 9 "Station", 10 "Props".
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    // -1 for a name that names no layer.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string_view LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
