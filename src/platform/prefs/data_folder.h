#pragma once

#include <filesystem>

namespace platform {

// Where the game keeps its files when no folder is given on the command line:
// $XDG_DATA_HOME/quarterturn when XDG_DATA_HOME is an absolute path (relative values are
// ignored, as the XDG rules ask), else $HOME/.local/share/quarterturn.
std::filesystem::path DefaultDataFolder();

}  // namespace platform
