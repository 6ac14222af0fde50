#pragma once

// The game's application icon: a road tile seen from above, its road taking a
// quarter turn, in the game's own colours.
#include <array>

#include "spritegen/shapes.h"

namespace icongen {

// The sizes a desktop asks for, in pixels, each drawn on its own.
inline constexpr std::array<int, 10> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

// The icon, `size` pixels square, straight-alpha RGBA.
spritegen::Picture DrawAppIcon(int size);

}  // namespace icongen
