/*
 * Holds the bit patterns of the ten digits and paints one of them into an RGBA picture. DrawDigit
 * works backwards from the picture: it maps each pixel to a cell of the grid, looks up that cell's
 * bit in the glyph and writes the ink or the field colour. The margin and the unlit cells share
 * the field colour, and both colours are opaque.
 */
#include "digit_glyphs.h"

namespace digitgen {

namespace {

// Bold strokes two cells wide, so that a digit still reads at phone size on a small sign;
// the zero is an open oval (a slash through it would read as another letter).
constexpr std::array<Glyph, 10> kDigits = {{
    {0b01110, 0b11011, 0b11011, 0b11011, 0b11011, 0b11011, 0b01110},  // 0
    {0b00110, 0b01110, 0b00110, 0b00110, 0b00110, 0b00110, 0b01111},  // 1
    {0b01110, 0b11011, 0b00011, 0b00110, 0b01100, 0b11000, 0b11111},  // 2
    {0b11110, 0b00011, 0b00011, 0b01110, 0b00011, 0b00011, 0b11110},  // 3
    {0b00110, 0b01110, 0b11110, 0b10110, 0b11111, 0b00110, 0b00110},  // 4
    {0b11111, 0b11000, 0b11110, 0b00011, 0b00011, 0b11011, 0b01110},  // 5
    {0b01110, 0b11000, 0b11000, 0b11110, 0b11011, 0b11011, 0b01110},  // 6
    {0b11111, 0b00011, 0b00011, 0b00110, 0b01100, 0b01100, 0b01100},  // 7
    {0b01110, 0b11011, 0b11011, 0b01110, 0b11011, 0b11011, 0b01110},  // 8
    {0b01110, 0b11011, 0b11011, 0b01111, 0b00011, 0b00011, 0b01110},  // 9
}};

struct Rgba {
    std::uint8_t r, g, b, a;
};
constexpr Rgba kField = {0x1D, 0x35, 0x57, 0xFF};
constexpr Rgba kInk = {0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

// The digit must be 0 to 9, as the index is not checked.
const Glyph& DigitGlyph(int digit) {
    return kDigits[static_cast<std::size_t>(digit)];
}

// The cell size must be above zero, since pixels are divided by it. With cells of 4 and a margin
// of 2 the picture is 24 by 32 pixels.
Picture DrawDigit(int digit, int cellSize, int margin) {
    Picture picture;
    picture.width = kGlyphColumns * cellSize + 2 * margin;
    picture.height = kGlyphRows * cellSize + 2 * margin;
    picture.rgba.resize(static_cast<std::size_t>(picture.width * picture.height) * 4);
    const Glyph& glyph = DigitGlyph(digit);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int column = (x - margin) / cellSize;
            const int row = (y - margin) / cellSize;
            // Division rounds toward zero, so a pixel just left of the grid would also land in
            // column 0; hence the tests against the margin itself.
            const bool inside =
                x >= margin && y >= margin && column < kGlyphColumns && row < kGlyphRows;
            // Testing inside first keeps the row index within the glyph. Column 0 is shifted down
            // by 4, column 4 by 0.
            const bool lit =
                inside &&
                ((glyph[static_cast<std::size_t>(row)] >> (kGlyphColumns - 1 - column)) & 1) != 0;
            const Rgba colour = lit ? kInk : kField;
            std::uint8_t* pixel =
                &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = colour.a;
        }
    }
    return picture;
}

}  // namespace digitgen
