#pragma once

#include <cstdint>
#include <vector>

namespace digitgen {

// PNG bytes of an RGBA picture given top row first.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace digitgen
