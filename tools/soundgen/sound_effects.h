#pragma once

#include "synth.h"

namespace soundgen {

// A pressed tile coming back up: a short bright tick over a small knock.
Signal TileClickUp();
// A tile's quarter turn: a breath of swept noise.
Signal TileTurnSwish();
// A star collected: a two-note coin chime; `step` 0, 1, 2 climbs a tone each.
Signal CoinChime(int step);
// The star pick-up sparkle: a quick rising arpeggio of bells.
Signal StarPickup();
// The car's engine: one second of rumble that repeats without a seam.
Signal EngineLoop();

}  // namespace soundgen
