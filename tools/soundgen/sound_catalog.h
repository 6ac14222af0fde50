#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

// One sound the game loads, by its name under "Audios/".
struct SoundEntry {
    std::string name;
    std::function<Signal()> make;
};

// Every sound the game plays, in a fixed order.
const std::vector<SoundEntry>& SoundCatalog();

}  // namespace soundgen
