#pragma once

#include <string>
#include <string_view>

#include "game/behaviour/actor.h"

namespace platform {
class Texture;
}

namespace qt {

// The sign beside a level's entrance that shows the level number as two digit pictures: the
// tens on the child "N0", the units on the child "N1". Set once at assembly; restarts keep it.
class LevelSign : public Actor {
  public:
    // Where the digit pictures are loaded from, formatted with the digit 0..9.
    static constexpr std::string_view NumberTexturePath = "Textures/Numbers/";

    // Shows `levelIndex` (the 1-based level number): its tens and its units. A digit whose
    // picture does not load stays as it was.
    void InitSign(int levelIndex);

    // The resource path of the picture of `digit`: "Textures/Numbers/{0:D1}".
    static std::string NumberTexture(int digit);

  protected:
    // Puts `texture` as the main texture on the material of every direct child named `name`
    // that has a mesh renderer with a material. A null texture changes nothing.
    void SetMainTex(std::string_view name, platform::Texture* texture);
};

}  // namespace qt
