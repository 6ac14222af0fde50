#pragma once

// What the end-to-end tests of the interface screens share: small levels, a
// stored progress to start from, and ways to read the runner's "ui" dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace screens_testing {

using platform::Json;
using runner_testing::GameRun;

// Six straight lines and two stars; `station` puts a station collider on line 4,
// where the car crashes.
inline std::string StraightLevel(bool station) {
    std::string level = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P",
        "P . S0 . P", "P . S0 . P"], "stars": [[2, 1], [2, 2]])";
    if (station) {
        level += R"(, "stations": [{"at": [2, 4], "offset": [0, 0]}])";
    }
    return level + "}";
}
inline constexpr const char* kPlainLevel = R"({"lines": ["P . S0 . P", "P . S0 . P",
    "P . S0 . P", "P . S0 . P"]})";

// The progress stored before the run: bolts and which levels are open, with
// best stars.
struct Progress {
    int bolts = 5;
    std::vector<int> unlocked{1};              // level numbers
    std::vector<std::pair<int, int>> stars{};  // level number, best stars
};

class ScreensTest : public ::testing::Test {
  protected:
    void UseLevels(const std::vector<std::pair<int, std::string>>& levels) {
        for (const auto& [number, text] : levels) {
            char name[32];
            std::snprintf(name, sizeof name, "level%02d.json", number);
            testing_support::WriteFile(levels_.path() / name, text);
        }
    }
    void Store(const Progress& progress) {
        Json prefs = {{"bolt", progress.bolts},
                      {"bolt_time", std::to_string(runner_testing::kClock)}};
        for (int i = 0; i < 24; ++i) {
            const bool open = std::find(progress.unlocked.begin(), progress.unlocked.end(),
                                        i + 1) != progress.unlocked.end();
            prefs["l" + std::to_string(i) + "_lock"] = open ? 0 : 1;
            prefs["l" + std::to_string(i) + "_start"] = 0;
        }
        for (const auto& [level, best] : progress.stars) {
            prefs["l" + std::to_string(level - 1) + "_start"] = best;
        }
        testing_support::WriteFile(data_.path() / "prefs.json", prefs.dump());
    }
    GameRun Play(const std::string& script) {
        GameRun run = runner_testing::RunGame(data_.path(), script, levels_.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run;
    }
    Json Stored() const {
        return Json::parse(testing_support::ReadFile(data_.path() / "prefs.json"));
    }

    // "frames 1" and "dump" `count` times.
    static std::string EveryFrame(int count) {
        std::string script;
        for (int i = 0; i < count; ++i) {
            script += "frames 1\ndump\n";
        }
        return script;
    }
    static const Json& Hud(const Json& dump) { return dump["ui"]["hud"]; }
    static const Json& Select(const Json& dump) { return dump["ui"]["level_select"]; }
    static const Json& Panel(const Json& dump) { return dump["ui"]["panel"]; }
    static std::string State(const Json& dump, std::size_t depth) {
        const Json& states = dump["states"];
        return depth < states.size() ? states[depth].get<std::string>() : "";
    }
    static float Time(const Json& dump) { return dump["time"].get<float>(); }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

// Into level 1 from the level select screen and a second of play.
inline constexpr const char* kEnterLevelOne = "frames 30\nclick Photo1\nframes 60\n";

}  // namespace screens_testing
