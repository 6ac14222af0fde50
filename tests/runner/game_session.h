#pragma once

// A game kept running between scripts, so a test can look at it and act on it in C++
// (keys, screen points of the board) between runner commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "platform/core/json.h"
#include "runner/run_game.h"
#include "runner/script_runner.h"

namespace runner_testing {

class GameSession {
  public:
    GameSession(const std::filesystem::path& dataDir, const std::filesystem::path& levelsDir,
                float frameSeconds = 1.0f / 30.0f)
        : backend_(Options(dataDir, frameSeconds)) {
        qt::InstallGame(levelsDir);
        started_ = backend_.Start();
    }

    bool started() const { return started_; }
    headless::HeadlessBackend& backend() { return backend_; }

    // Runs runner commands on the game as it is and returns their dumps.
    std::vector<Json> Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        runner::ScriptHooks hooks;
        hooks.quitAtEnd = false;
        EXPECT_EQ(runner::RunScript(backend_, in, out, err, hooks), 0) << err.str();
        std::vector<Json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            dumps.push_back(Json::parse(line));
        }
        return dumps;
    }

  private:
    static headless::HeadlessOptions Options(const std::filesystem::path& dataDir,
                                             float frameSeconds) {
        headless::HeadlessOptions options;
        options.dataDir = dataDir;
        options.fixedDeltaTime = frameSeconds;
        options.clockStart = kClock;
        options.assetRoots = game_testing::TestAssetRoots();
        return options;
    }

    headless::HeadlessBackend backend_;
    bool started_ = false;
};

}  // namespace runner_testing
