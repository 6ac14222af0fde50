#pragma once

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "platform/core/json.h"
#include "runner/script_runner.h"

namespace runner_testing {

using platform::Json;

inline constexpr std::int64_t kClock = game_testing::kClockStart;

// The frame times the frame-rate tables play at.
struct FrameTime {
    const char* name;
    float seconds;
};
inline constexpr FrameTime kFrameTimes[] = {
    {"1/60", 1.0f / 60.0f}, {"1/30", 1.0f / 30.0f}, {"0.1", 0.1f}};

// "frames N" for about `seconds` of game time at `frame` seconds a frame.
inline std::string FramesFor(float seconds, float frame) {
    return "frames " + std::to_string(static_cast<int>(std::ceil(seconds / frame))) + "\n";
}

struct GameRun {
    int exitCode = 0;
    std::vector<Json> dumps;
    std::string errors;
};

// The first three levels as they shipped before the campaign: small levels that show
// each board actor on its own, kept for the tests of those actors.
inline std::filesystem::path SampleLevels() {
    // Not __FILE__: the build maps the source root out of file names.
    return std::filesystem::path(QT_TESTS_DIR) / "runner" / "sample_levels";
}

// Runs a script on a fresh game over `dataDir`, the way the executable does,
// with the level files of `levelsDir` when it is given, at `frameSeconds` a frame,
// looking resources up in `firstRoot` first when it is given.
inline GameRun RunGame(const std::filesystem::path& dataDir, const std::string& script,
                       const std::filesystem::path& levelsDir = {},
                       float frameSeconds = 1.0f / 30.0f,
                       const std::filesystem::path& firstRoot = {}) {
    headless::HeadlessOptions options;
    options.dataDir = dataDir;
    options.fixedDeltaTime = frameSeconds;
    options.clockStart = kClock;
    options.assetRoots = game_testing::TestAssetRoots();
    if (!firstRoot.empty()) {
        options.assetRoots.insert(options.assetRoots.begin(), firstRoot);
    }
    headless::HeadlessBackend backend(options);
    qt::InstallGame(levelsDir);
    GameRun run;
    if (!backend.Start()) {
        run.exitCode = -1;
        return run;
    }
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    run.exitCode = runner::RunScript(backend, in, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.dumps.push_back(Json::parse(line));
    }
    run.errors = err.str();
    return run;
}

}  // namespace runner_testing
