#pragma once

#include "game/behaviour/actor.h"

namespace qt {

// A plain decoration actor: plain tiles, station colliders, scenery. It has no
// behaviour; being an actor, it is moved onto the level's lines with the rest
// and put back by a restart.
class Ornament final : public Actor {};

}  // namespace qt
