#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace web {

struct WebOptions {
    // The canvas the game draws on and takes its touches from, as a CSS selector.
    const char* canvas = "#canvas";
    // Where prefs.json lives: the folder kept in the browser's storage.
    std::filesystem::path dataDir = "/data";
    // Searched in order for resources.
    std::vector<std::filesystem::path> assetRoots;
};

// What the game does in the page: installs its components and levels before the main
// scene loads; set-up once the main scene is up.
struct WebHooks {
    std::function<void()> install;
    std::function<void()> started;
};

// Starts the game in the page and returns at once: the browser's storage is read first,
// then the browser's animation frames run the game (its build in the first ones, then a
// frame of play at the game's frame rate). Says in the console when the page cannot show it.
void StartWeb(WebOptions options, WebHooks hooks);

}  // namespace web
