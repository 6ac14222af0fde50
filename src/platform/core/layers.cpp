/*
 * Translates between layer names and numbers through a table fixed at compile time, and combines
 * named layers into a bit mask.
 */
#include "platform/core/layers.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = [] {
    std::array<std::string_view, LayerMask::kLayerCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Vehicle";
    names[9] = "Station";
    names[10] = "Props";
    return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty views, so without this test an empty name would match slot 3.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (kLayerNames[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return kLayerNames[static_cast<std::size_t>(layer)];
}

// "Default" and "UI" give 1 | 32 = 33. Unknown names add nothing, repeats change nothing, and an
// empty list gives 0.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // The unsigned 1 keeps a shift by 31 well defined.
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace platform
