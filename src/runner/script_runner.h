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
};

inline constexpr const char* kUsage =
    "usage: quarterturn --headless [--data-dir DIR] [--fixed-dt SECONDS] [--clock SECONDS]\n"
    "                   [--levels DIR] [--script FILE|-] [--render]\n"
    "                   [--quality low|middle|high]\n";

// Reads the command line; nullopt (after writing why and the usage to `err`)
// when it cannot be read.
std::optional<RunnerOptions> ParseArguments(const std::vector<std::string>& arguments,
                                            std::ostream& err);

// Runs script commands against a started game, one a line ("#" starts a
// comment): frames N, pause, resume, quit, enter L, dump, pointer commands
// (tap, press, move, release, tap-cell), screen W H, the level panel's
// buttons (restart-level, next, list) and, with drawing, screenshot FILE.
// Returns the exit code: 0 after quit or the end of the script, 2 at a line
// it cannot read, 1 when a screenshot cannot be written.
int RunScript(headless::HeadlessBackend& backend, std::istream& script, std::ostream& out,
              std::ostream& err, const ScriptHooks& hooks = {});

}  // namespace runner
