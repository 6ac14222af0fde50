#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace digitgen {

// A digit drawn on a 5 x 7 grid of cells, top row first; bit 4 of a row is its left cell.
using Glyph = std::array<std::uint8_t, 7>;

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

const Glyph& DigitGlyph(int digit);

// An RGBA picture of `digit`, top row first: light cells `cellSize` pixels square on a
// dark field with `margin` pixels all round.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
Picture DrawDigit(int digit, int cellSize, int margin);

}  // namespace digitgen
