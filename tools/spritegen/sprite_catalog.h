#pragma once

#include <string>
#include <vector>

#include "shapes.h"

namespace spritegen {

// One picture of the interface, drawn white so that an Image's colour tints it.
struct SpriteEntry {
    std::string name;  // written as UI/Sprites/<name>.png
    Picture picture;
};

// Every picture the interface templates name, in a fixed order.
std::vector<SpriteEntry> DrawCatalog();

}  // namespace spritegen
