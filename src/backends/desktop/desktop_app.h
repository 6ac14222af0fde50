#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
    // The window's size in pixels; 0 picks a portrait 9:16 window about 85 %
    // of the display's height.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    // Quit after this many drawn frames (0: play until the window closes); for
    // timing the start-up as a whole process.
    int frames = 0;
    // Writes the wall-clock time at which the first frame is on screen (after its swap
    // and the GPU's finish), for timing the start-up from outside the process.
    bool reportFirstFrame = false;
    // The render quality, read by the game: "low", "middle" or "high".
    std::string quality = "high";
    std::filesystem::path dataDir;
    std::filesystem::path levelsDir;
    std::vector<std::filesystem::path> assetRoots;
};

inline constexpr const char* kDesktopUsage =
    "usage: quarterturn [--window WxH] [--fullscreen] [--data-dir DIR] [--levels DIR]\n"
    "                  [--quality low|middle|high] [--frames N] [--report-first-frame]\n";

// Reads the window's command line; nullopt (after writing why and the usage
// to `err`) when it cannot be read.
std::optional<DesktopOptions> ParseDesktopArguments(const std::vector<std::string>& arguments,
                                                    std::ostream& err);

// What the game does for the window: installs its components and levels
// before the main scene loads; the keys' actions.
struct GameHooks {
    std::function<void(const std::filesystem::path& levelsDir)> install;
    // Once the main scene is up.
    std::function<void()> started;
    // Escape; true when the game should quit.
    std::function<bool()> back;
    std::function<void()> restart;
    std::function<void()> toggleSound;
};

// Opens the window and plays until it is closed. The exit code: 0 after a
// close, 1 when there is no display or no OpenGL 3.3 (said in one line).
int RunDesktop(const DesktopOptions& options, const GameHooks& hooks, std::ostream& err);

}  // namespace desktop
