#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"

namespace runner {

struct RunnerOptions {
    headless::HeadlessOptions headless;
    // A file of commands, "-" for standard input; empty runs no command.
    std::string script;
    // Where the level files are read from; the assets' own levels when empty.
    std::filesystem::path levelsDir;
    // Draw every frame through the GL renderer into an offscreen surface.
    bool render = false;
    // The render quality: "low", "middle" or "high".
    std::string quality = "high";
};

// What a run can do beyond the game: empty hooks are commands that fail.
struct ScriptHooks {
    // Writes the last drawn frame as PNG to `file`; false with the reason.
    std::function<bool(const std::string& file, std::string& why)> screenshot;
    // False to leave the game running at the end of the script, for more commands.
    bool quitAtEnd = true;
    // The largest screen drawn, each way (the GL's limits); 0 when nothing is drawn. A
    // larger "screen" is refused.
    int maxScreenWidth = 0;
    int maxScreenHeight = 0;
};

inline constexpr const char* kUsage =
    "usage: quarterturn --headless [--data-dir DIR] [--fixed-dt SECONDS] [--clock SECONDS]\n"
    "                   [--levels DIR] [--script FILE|-] [--render]\n"
    "                   [--quality low|middle|high]\n"
    "       quarterturn --check-levels [DIR]\n";

// The longest script line read; a longer one stops the run, so that a script without line
// ends (/dev/zero) cannot fill the memory.
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

// Reads the command line; nullopt (after writing why and the usage to `err`)
// when it cannot be read.
std::optional<RunnerOptions> ParseArguments(const std::vector<std::string>& arguments,
                                            std::ostream& err);

// What `wait-car` waits for: the player's car standing still on a cell, or its
// current path lying on the cell, driving or not.
enum class CarMoment { Stands, On };

// Whether the player's car is at that moment on the grid cell (column, line).
bool PlayerCarAt(CarMoment moment, int column, int line);

// How long `wait-car` waits before it gives up: 30 s of play.
inline constexpr int kCarWaitFrames = 900;

// Taps the screen point where the main camera shows the centre of grid cell
// (column, line): the pointer goes down, one frame runs, and it comes up at the
// next frame. False (nothing done) without a main camera.
bool TapCell(headless::HeadlessBackend& backend, int column, int line);

// Runs script commands against a started game, one a line ("#" starts a
// comment): frames N, pause, resume, quit, enter L, dump, pointer commands
// (tap, press, move, release, tap-cell), wait-car stands|on COL LINE, screen W H, the level panel's
// buttons (restart-level, next, list) and, with drawing, screenshot FILE.
// Returns the exit code: 0 after quit or the end of the script, 2 at a line
// it cannot read, 1 when a screenshot cannot be written. The end of the script
// sends the quit notice unless the hooks say otherwise.
int RunScript(headless::HeadlessBackend& backend, std::istream& script, std::ostream& out,
              std::ostream& err, const ScriptHooks& hooks = {});

}  // namespace runner
