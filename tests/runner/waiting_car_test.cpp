// A car that has stopped at the end of its road waits for the player to turn the
// tile ahead: whatever road brought it there and whatever the frame time, that
// tile must take the tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::FramesFor;
using runner_testing::FrameTime;
using runner_testing::GameRun;
using runner_testing::kFrameTimes;
using runner_testing::RunGame;

std::string TapCell(int column, int line) {
    return "tap-cell " + std::to_string(column) + " " + std::to_string(line) + "\n";
}

const Json* Tile(const Json& dump, int grid) {
    for (const Json& tile : dump["tiles"]) {
        if (tile["grid"] == grid) {
            return &tile;
        }
    }
    return nullptr;
}

struct RoadCase {
    const char* name;
    const char* level;
    // The tile the car ends up waiting on, and the one ahead that it waits for.
    int waitsOn;
    int ahead;
};

// The car starts on (2, 0) facing +z; (2, 1) joins at once, and the road then runs
// into a tile turned away from it, where the car has to wait.
const RoadCase kRoads[] = {
    // Right out of a straight into a curve; waits facing +x for (3, 1).
    {"straight to curve, right", R"({"lines": [
        "P . S0 . P", ". . C0 S0 .", "P . S0 . P"]})",
     102, 103},
    // The same to the left; waits facing -x for (1, 1).
    {"straight to curve, left", R"({"lines": [
        "P . S0 . P", ". S0 C1 . .", "P . S0 . P"]})",
     102, 101},
    // Two curves turning the same way: (2, 1) to +x, (3, 1) down to -z; waits for (3, 0).
    {"curve to curve", R"({"lines": [
        "P . S0 S1 P", ". . C0 C1 .", "P . S0 . P"]})",
     103, 3},
    // An S-bend: right on (2, 1), left again on (3, 1); waits facing +z for (3, 2).
    {"S-bend", R"({"lines": [
        "P . S0 . P", ". . C0 C2 .", "P . S0 S1 P"]})",
     103, 203},
};

class WaitingCarTest : public ::testing::Test {
  protected:
    GameRun Play(const std::string& level, const std::string& script, float frame) {
        // Every run starts from a fresh record, with all its bolts.
        std::filesystem::remove(data_.path() / "prefs.json");
        testing_support::WriteFile(levels_.path() / "level01.json", level);
        GameRun run = RunGame(data_.path(), script, levels_.path(), frame);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run;
    }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

TEST_F(WaitingCarTest, TheTileAheadOfACarWaitingAfterACurveTakesTheTap) {
    for (const RoadCase& road : kRoads) {
        for (const FrameTime& frame : kFrameTimes) {
            SCOPED_TRACE(std::string(road.name) + " at " + frame.name + " s");
            const int line = road.ahead / 100;
            const int column = road.ahead % 100;
            std::string script = "frames 30\nenter 1\n" + FramesFor(6.0f, frame.seconds) + "dump\n";
            script += TapCell(column, line) + FramesFor(0.1f, frame.seconds) + "dump\n";
            script += FramesFor(2.0f, frame.seconds) + "dump\n";
            const GameRun run = Play(road.level, script, frame.seconds);
            ASSERT_EQ(run.dumps.size(), 3u);

            // Before the tap the car stands at the end of its road, still on its own tile.
            const Json& waiting = run.dumps[0];
            ASSERT_EQ(waiting["player"]["current"]["grid"], road.waitsOn);
            ASSERT_EQ(waiting["player"]["speed"], 0.0);
            const Json* before = Tile(waiting, road.ahead);
            ASSERT_NE(before, nullptr);
            EXPECT_EQ((*before)["vehicles_on"], 0);

            // The tap turns the tile, and the car drives on onto it.
            const Json* tapped = Tile(run.dumps[1], road.ahead);
            ASSERT_NE(tapped, nullptr);
            EXPECT_NE((*tapped)["yaw"], (*before)["yaw"]);
            EXPECT_EQ(run.dumps[2]["player"]["current"]["grid"], road.ahead);
        }
    }
}

// Sample level 2 with its two middle tiles turned first: the car drives into the
// curve on (2, 2) and waits there for (1, 2); the remaining taps still finish it.
TEST_F(WaitingCarTest, SampleLevelTwoIsFinishedAfterTheCarWaitedInTheCurve) {
    for (const FrameTime& frame : kFrameTimes) {
        SCOPED_TRACE(std::string("at ") + frame.name + " s");
        testing_support::WriteFile(data_.path() / "prefs.json", R"({"l0_lock": 0, "l1_lock": 0})");
        std::string script = "frames 30\nenter 2\n" + FramesFor(1.5f, frame.seconds);
        script += TapCell(2, 2) + TapCell(2, 1) + FramesFor(5.0f, frame.seconds) + "dump\n";
        script += TapCell(1, 2) + TapCell(1, 3) + FramesFor(8.0f, frame.seconds) + "dump\n";
        const GameRun run =
            RunGame(data_.path(), script, runner_testing::SampleLevels(), frame.seconds);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(run.dumps[0]["player"]["current"]["grid"], 202);
        EXPECT_EQ(run.dumps[0]["player"]["speed"], 0.0);
        EXPECT_EQ(run.dumps[1]["states"], Json::parse(R"(["SceneState","LevelPanelState"])"));
        EXPECT_EQ(run.dumps[1]["crash"], false);
        EXPECT_EQ(run.dumps[1]["levels"][2]["locked"], false);
    }
}

}  // namespace
