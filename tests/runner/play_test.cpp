// The game played end to end through the runner's script, on levels written
// by the test: taps by cell through the real camera and ray cast, the car's
// drive, the level end, the next level and the way back to the level select.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameRun;
using runner_testing::RunGame;

// Column 2 carries the road; lines 1 and 3 stand across it until tapped.
constexpr const char* kBrokenRoad = R"({"lines": [
    "P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"]})";
constexpr const char* kBrokenRoadWithAStar = R"({"lines": [
    "P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"],
    "stars": [[2, 2]]})";
constexpr const char* kOpenRoad = R"({"lines": [
    "P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteFile(levels_.path() / "level01.json", kBrokenRoad);
        testing_support::WriteFile(levels_.path() / "level02.json", kOpenRoad);
        testing_support::WriteFile(levels_.path() / "level03.json", kOpenRoad);
        testing_support::WriteFile(levels_.path() / "level04.json", kOpenRoad);
    }
    GameRun Play(const std::string& script) {
        GameRun run = RunGame(data_.path(), script, levels_.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run;
    }
    // "dump" after each of `frames` frames.
    static std::string EveryFrame(int frames) {
        std::string script;
        for (int i = 0; i < frames; ++i) {
            script += "frames 1\ndump\n";
        }
        return script;
    }
    static const Json* Tile(const Json& dump, int grid) {
        for (const Json& tile : dump["tiles"]) {
            if (tile["grid"] == grid) {
                return &tile;
            }
        }
        return nullptr;
    }
    static float Speed(const Json& dump) { return dump["player"]["speed"].get<float>(); }
    static float Z(const Json& dump) { return dump["player"]["pos"][2].get<float>(); }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
    static constexpr float kFrame = 1.0f / 30.0f;
};

const char* kEnterLevelOne = "frames 30\nenter 1\nframes 60\n";

TEST_F(PlayTest, ATappedTileTurnsAQuarterInAQuarterSecondAndRenewsItsRoadAfterThePress) {
    const GameRun run = Play(std::string(kEnterLevelOne) + "dump\ntap-cell 2 1\nframes 7\ndump\n" +
                             "frames 1\ndump\nframes 6\ndump\nframes 14\ndump\n");
    ASSERT_EQ(run.dumps.size(), 5u);
    const Json& before = *Tile(run.dumps[0], 102);
    const Json& turning = *Tile(run.dumps[1], 102);  // 0.233 s after the tap's frame
    const Json& turned = *Tile(run.dumps[2], 102);   // 0.267 s: the first frame past 0.25 s
    const Json& pressed = *Tile(run.dumps[3], 102);  // 0.47 s
    const Json& risen = *Tile(run.dumps[4], 102);    // 0.93 s
    const auto turnedBy = [&](const Json& tile) {
        return std::fmod(tile["yaw"].get<float>() - before["yaw"].get<float>() + 360.0f, 360.0f);
    };
    EXPECT_LT(turnedBy(turning), 90.0f - 1.0f);
    EXPECT_NEAR(turnedBy(turned), 90.0f, 1e-3f);
    EXPECT_EQ(before["entry"], 4);
    EXPECT_EQ(before["exit"], 2);
    for (const Json* during : {&turned, &pressed}) {
        EXPECT_TRUE((*during)["busy"].get<bool>());
        EXPECT_LT((*during)["y"].get<float>(), -0.1f);
        EXPECT_EQ((*during)["entry"], 4);  // the road is renewed only once the tile is up
    }
    EXPECT_FALSE(risen["busy"].get<bool>());
    EXPECT_NEAR(risen["y"].get<float>(), 0.0f, 1e-4f);
    EXPECT_EQ(std::min(risen["entry"].get<int>(), risen["exit"].get<int>()), 1);
    EXPECT_EQ(std::max(risen["entry"].get<int>(), risen["exit"].get<int>()), 3);
}

TEST_F(PlayTest, TheCarStopsAtABrokenRoadAndDrivesOnALittleOverFourTenthsAfterItJoins) {
    const GameRun run = Play(std::string(kEnterLevelOne) + "dump\ntap-cell 2 1\n" + EveryFrame(45));
    const Json& waiting = run.dumps.at(0);
    EXPECT_EQ(Speed(waiting), 0.0f);
    EXPECT_LT(Z(waiting), 1.0f);  // standing at the end of the start tile
    EXPECT_EQ(waiting["player"]["next"]["grid"], -1);

    std::optional<int> joinedAt;
    std::optional<int> movedAt;
    for (std::size_t i = 1; i < run.dumps.size(); ++i) {
        const Json& dump = run.dumps[i];
        if (!joinedAt && !(*Tile(dump, 102))["busy"].get<bool>()) {
            joinedAt = static_cast<int>(i);
        }
        if (!movedAt && Speed(dump) > 0.0f) {
            movedAt = static_cast<int>(i);
        }
    }
    ASSERT_TRUE(joinedAt && movedAt);
    const float wait = static_cast<float>(*movedAt - *joinedAt) * kFrame;
    EXPECT_GT(wait, 0.4f);
    EXPECT_LT(wait, 0.4f + 4 * kFrame);
}

TEST_F(PlayTest, AJoinedRoadSpeedsTheCarUpAndTheLevelEndsPastItsLastLine) {
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "tap-cell 2 1\ntap-cell 2 3\nframes 60\ndump\nframes 150\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& driving = run.dumps[0];
    EXPECT_TRUE(driving["linked"].get<bool>());
    const float top = driving["player"]["max_speed"].get<float>();
    EXPECT_NEAR(Speed(driving), top, 1e-4f);
    EXPECT_GT(top, 1.3f);  // 1.35 times the car's own speed of 1

    const Json& finished = run.dumps[1];
    EXPECT_EQ(finished["states"], Json::parse(R"(["SceneState","LevelPanelState"])"));
    EXPECT_EQ(finished["levels"][1]["locked"], false);
    const Json stored = Json::parse(testing_support::ReadFile(data_.path() / "prefs.json"));
    EXPECT_EQ(stored["l1_lock"], 0);
}

// The in-level display fades out as the panel appears; the panel's restart
// within that fade shows it again, and it stays shown for the whole attempt.
TEST_F(PlayTest, ARestartRightAfterThePanelAppearsKeepsTheInLevelDisplay) {
    const std::string toTheEnd = std::string(kEnterLevelOne) + "tap-cell 2 1\ntap-cell 2 3\n";
    const GameRun probe = Play(toTheEnd + EveryFrame(240));
    int panelFrames = 0;
    while (panelFrames < static_cast<int>(probe.dumps.size()) &&
           probe.dumps[static_cast<std::size_t>(panelFrames)]["states"].size() != 2) {
        ++panelFrames;
    }
    ASSERT_LT(panelFrames, static_cast<int>(probe.dumps.size())) << "the level never ended";
    ASSERT_EQ(probe.dumps[static_cast<std::size_t>(panelFrames)]["states"][1], "LevelPanelState");

    const GameRun run = Play(toTheEnd + "frames " + std::to_string(panelFrames + 3) +
                             "\nrestart-level\nframes 20\ndump\nframes 40\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    for (const Json& dump : run.dumps) {
        EXPECT_EQ(dump["states"],
                  Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
        EXPECT_EQ(dump["canvases"][0]["active"], true);
        EXPECT_EQ(dump["canvases"][1]["active"], false);  // the panel has gone
    }
    EXPECT_GT(run.dumps[1]["canvases"][0]["alpha"].get<float>(), 0.0f);
}

// Right after the glide to level 2, level 4 is queued (then loading); the level
// list drops it with the rest, so entering level 1 again loads levels 1 to 3 on
// fresh lines and nothing ends before the car has driven through.
TEST_F(PlayTest, LeavingRightAfterTheGlideDropsTheLevelsStillToLoad) {
    testing_support::WriteFile(levels_.path() / "level01.json", kBrokenRoadWithAStar);
    const std::string glide =
        std::string(kEnterLevelOne) + "tap-cell 2 1\ntap-cell 2 3\nframes 210\nnext\n";
    for (const int framesAfterNext : {31, 32, 33}) {
        testing_support::TempFolder data;  // each run spends two bolts of its own
        const GameRun run =
            RunGame(data.path(),
                    glide + "frames " + std::to_string(framesAfterNext) +
                        "\nlist\nframes 30\nenter 1\nframes 60\ndump\nframes 30\ndump\n",
                    levels_.path());
        ASSERT_EQ(run.dumps.size(), 2u) << run.errors;
        const Json& dump = run.dumps[0];
        EXPECT_EQ(dump["states"],
                  Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"))
            << framesAfterNext;
        EXPECT_EQ(dump["active_level"], 1) << framesAfterNext;
        ASSERT_EQ(dump["levels_loaded"].size(), 3u) << framesAfterNext;
        int line = 0;
        for (int i = 0; i < 3; ++i) {
            const Json& level = dump["levels_loaded"][static_cast<std::size_t>(i)];
            EXPECT_EQ(level["level"], i + 1) << framesAfterNext;
            EXPECT_EQ(level["begin"], line) << framesAfterNext;
            line = level["end"].get<int>() + 1;
        }
        const Json& later = run.dumps[1];
        EXPECT_EQ(later["states"], dump["states"]) << framesAfterNext;
        EXPECT_EQ(later["levels"][2]["locked"], true) << framesAfterNext;
    }
}

// A level whose file is missing or broken comes as an empty board: it is never
// finished, unlocks nothing, and the player goes back to the level list.
TEST_F(PlayTest, ALevelThatDidNotLoadIsNeverFinishedAndLeadsBackToTheList) {
    for (const char* file : {"{\"lines\": [", "missing"}) {
        testing_support::TempFolder data;
        if (std::string(file) == "missing") {
            std::filesystem::remove(levels_.path() / "level01.json");
        } else {
            testing_support::WriteFile(levels_.path() / "level01.json", file);
        }
        const GameRun run =
            RunGame(data.path(), std::string(kEnterLevelOne) + "dump\nframes 300\ndump\nquit\n",
                    levels_.path());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps.size(), 2u);
        for (const Json& dump : run.dumps) {
            EXPECT_EQ(dump["states"][0], "LevelSelectState") << file;
            EXPECT_TRUE(dump["levels_loaded"].empty()) << file;
            EXPECT_TRUE(dump["player"].is_null()) << file;
            EXPECT_EQ(dump["levels"][0]["stars"], 0) << file;
            EXPECT_EQ(dump["levels"][1]["locked"], true) << file;
        }
        EXPECT_EQ(run.dumps[1]["states"][1], "LevelSelectPageState") << file;
        const Json stored = Json::parse(testing_support::ReadFile(data.path() / "prefs.json"));
        EXPECT_EQ(stored["l1_lock"], 1) << file;
    }
}

// After a level whose next did not load, the panel does not offer the next
// level; it still offers the restart and the level list.
TEST_F(PlayTest, ThePanelDoesNotLeadOnToALevelThatDidNotLoad) {
    testing_support::WriteFile(levels_.path() / "level01.json", kBrokenRoadWithAStar);
    testing_support::WriteFile(levels_.path() / "level02.json", "{\"lines\": 5}");
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "tap-cell 2 1\ntap-cell 2 3\nframes 210\nnext\nframes 45\ndump\n" +
                             "restart-level\nframes 30\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_NE(run.errors.find("'next' is not offered"), std::string::npos) << run.errors;
    const Json& panel = run.dumps[0];
    EXPECT_EQ(panel["states"], Json::parse(R"(["SceneState","LevelPanelState"])"));
    EXPECT_EQ(panel["level"], 1);
    EXPECT_EQ(panel["levels"][0]["stars"], 1);
    EXPECT_EQ(panel["levels"][2]["locked"], true);  // nothing past the broken level opens
    EXPECT_EQ(run.dumps[1]["states"],
              Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
}

TEST_F(PlayTest, NextGlidesOnAndPlayGoesOnListReturnsToTheLevelSelect) {
    // The panel offers the next level only after a run with a star.
    testing_support::WriteFile(levels_.path() / "level01.json", kBrokenRoadWithAStar);
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "tap-cell 2 1\ntap-cell 2 3\nframes 210\nnext\nframes 45\ndump\n" +
                             "frames 60\ndump\nlist\nframes 45\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json& next = run.dumps[0];
    EXPECT_EQ(next["level"], 2);
    EXPECT_EQ(next["active_level"], 2);
    EXPECT_EQ(next["states"], Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
    // The first move drops nothing and queues level 4.
    Json loaded = Json::array();
    for (const Json& level : next["levels_loaded"]) {
        loaded.push_back(level["level"]);
    }
    EXPECT_EQ(loaded, Json::parse("[1,2,3,4]"));
    EXPECT_GT(Z(run.dumps[1]), Z(next));  // the car drives on into level 2

    const Json& listed = run.dumps[2];
    EXPECT_EQ(listed["states"], Json::parse(R"(["LevelSelectState","LevelSelectPageState"])"));
    EXPECT_TRUE(listed["levels_loaded"].empty());
    EXPECT_TRUE(listed["player"].is_null());
    EXPECT_TRUE(listed["tiles"].empty());
}

}  // namespace
