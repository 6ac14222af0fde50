#pragma once

#include "synth.h"

namespace soundgen {

// A gentle 20-second tune in C major (8 bars at 96 beats a minute) that loops
// without a seam: note tails past the end ring on at the start.
Signal BackgroundMusic();

}  // namespace soundgen
