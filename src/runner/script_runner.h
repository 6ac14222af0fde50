#pragma once

#include <filesystem>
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
};

inline constexpr const char* kUsage =
    "usage: quarterturn --headless [--data-dir DIR] [--fixed-dt SECONDS] [--clock SECONDS]\n"
    "                   [--levels DIR] [--script FILE|-]\n";

// Reads the command line; nullopt (after writing why and the usage to `err`)
// when it cannot be read.
std::optional<RunnerOptions> ParseArguments(const std::vector<std::string>& arguments,
                                            std::ostream& err);

// Runs script commands against a started game, one a line ("#" starts a
// comment): frames N, pause, resume, quit, enter L, dump, pointer commands
// (tap, press, move, release, tap-cell), screen W H, and the level panel's
// buttons (restart-level, next, list). Returns the exit code: 0 after quit or
// the end of the script, 2 at a line it cannot read.
int RunScript(headless::HeadlessBackend& backend, std::istream& script, std::ostream& out,
              std::ostream& err);

}  // namespace runner
