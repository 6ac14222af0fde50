#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/world/level_file.h"

namespace checker {

// A level made of a part of an earlier one asks the player nothing new. For each earlier
// level (name, file) holding a run of at least three lines of `level` one after another,
// tile for tile and turn for turn, the longest such run: "lines 0 to 5 repeat lines 3 to
// 8 of level04.json".
std::vector<std::string> RepeatedLines(
    const qt::LevelFile& level, const std::vector<std::pair<std::string, qt::LevelFile>>& earlier);

}  // namespace checker
