#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches the templates the game's component names.
void RegisterGameComponents(platform::ComponentRegistry& registry);
// Those names, in the order they are registered.
std::vector<std::string_view> GameComponentNames();

// Registers the game's components and its scenes: the main scene at build
// index 0, then the 24 level scenes, read from `levelsDir` when it is given.
void InstallGame(const std::filesystem::path& levelsDir = {});

}  // namespace qt
