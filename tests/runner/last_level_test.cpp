// The last level: its road leads onto a lead-out road beyond its last line, so it can be
// finished, and nothing after it leads into a level that does not exist.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameRun;
using runner_testing::RunGame;

// Column 2 carries the road; line 2 stands across it until tapped.
constexpr const char* kLevel = R"({"lines": [
    "P . S0 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"]})";

class LastLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every level open, with stars enough for the last one.
        Json stored = Json::object();
        for (int i = 0; i < 24; ++i) {
            stored["l" + std::to_string(i) + "_lock"] = 0;
            stored["l" + std::to_string(i) + "_start"] = i < 23 ? 3 : 0;
        }
        testing_support::WriteFile(data_.path() / "prefs.json", stored.dump());
        testing_support::WriteFile(levels_.path() / "level23.json", kLevel);
        testing_support::WriteFile(levels_.path() / "level24.json", kLevel);
    }
    GameRun Play(const std::string& script) {
        GameRun run = RunGame(data_.path(), script, levels_.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run;
    }
    static bool InPanel(const Json& dump) {
        return dump["states"] == Json::parse(R"(["SceneState","LevelPanelState"])");
    }
    static const Json* Tile(const Json& dump, int grid) {
        for (const Json& tile : dump["tiles"]) {
            if (tile["grid"] == grid) {
                return &tile;
            }
        }
        return nullptr;
    }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

TEST_F(LastLevelTest, TheCarDrivesOntoTheLeadOutAndFinishesTheLastLevel) {
    const GameRun run = Play(
        "frames 30\nenter 24\nframes 45\ndump\ntap-cell 2 4\ntap-cell 2 2\nframes 150\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& start = run.dumps[0];
    ASSERT_EQ(start["level"], 24);
    EXPECT_EQ(start["levels_loaded"][0]["end"], 3);
    // The lead-out lies on the line beyond the last one, along the middle column, and
    // belongs to none of the level's lines.
    const Json* leadOut = Tile(start, 402);
    ASSERT_NE(leadOut, nullptr);
    EXPECT_EQ((*leadOut)["level"], 0);
    EXPECT_EQ((*leadOut)["entry"], 3);
    EXPECT_EQ((*leadOut)["exit"], 1);

    const Json& finished = run.dumps[1];
    EXPECT_TRUE(InPanel(finished)) << finished["states"];
    EXPECT_EQ(finished["crash"], false);
    EXPECT_EQ(finished["player"]["current"]["grid"], 402);
    // The tap on the lead-out changed nothing: it never turns.
    EXPECT_EQ((*Tile(finished, 402))["yaw"], (*leadOut)["yaw"]);
    EXPECT_EQ(finished["levels"][23]["locked"], false);
}

TEST_F(LastLevelTest, OnlyTheLastLevelHasALeadOut) {
    const GameRun run = Play("frames 30\nenter 23\nframes 45\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    // Level 24 begins right after level 23's last line: the road out of level 23 leads
    // into it. Its own lead-out lies beyond its last line.
    const Json& dump = run.dumps[0];
    ASSERT_EQ(dump["levels_loaded"].size(), 2u);
    EXPECT_EQ(dump["levels_loaded"][0]["end"], 3);
    EXPECT_EQ(dump["levels_loaded"][1]["begin"], 4);
    EXPECT_EQ(dump["levels_loaded"][1]["end"], 7);
    const Json* first = Tile(dump, 402);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["level"], 24);
    EXPECT_NE(Tile(dump, 802), nullptr);
}

TEST_F(LastLevelTest, NextAfterTheLastLevelGoesBackToTheLevelListAndNeverToATwentyFifth) {
    const GameRun run = Play(
        "frames 30\nenter 24\nframes 45\ntap-cell 2 2\nframes 150\ndump\nnext\nframes 60\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    ASSERT_TRUE(InPanel(run.dumps[0]));
    const Json& after = run.dumps[1];
    EXPECT_EQ(after["states"][0], "LevelSelectState");
    EXPECT_EQ(after["level"], 24);
    EXPECT_TRUE(after["levels_loaded"].empty());
    EXPECT_TRUE(after["tiles"].empty());
}

}  // namespace
