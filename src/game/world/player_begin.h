#pragma once

#include "game/behaviour/actor.h"

namespace qt {

// The start marker of a level: where the player's car is placed when the level
// becomes the active one. Its box collider (on the "Station" layer) holds the
// car at the start of the next level until that level is made active.
class PlayerBegin final : public Actor {};

}  // namespace qt
