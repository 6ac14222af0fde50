#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runner/script_runner.h"

namespace qt_main {

// Where a run finds its resources, given its data folder (empty: the user's own).
using AssetRootsFor =
    std::function<std::vector<std::filesystem::path>(const std::filesystem::path&)>;

// Starts drawing every frame for --render and sets the screenshot hook; returns what keeps
// the drawing alive for the run, or null after saying why it cannot draw.
using StartDrawing = std::function<std::shared_ptr<void>(runner::ScriptHooks& hooks)>;

// `quarterturn --headless ...`: reads the options and the script, starts the game and
// runs the script; returns the exit code.
int RunHeadless(const std::vector<std::string>& arguments, const AssetRootsFor& assetRoots,
                const StartDrawing& startDrawing);

}  // namespace qt_main
