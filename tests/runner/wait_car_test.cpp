// The runner's wait-car command: frames until the player's car stands on, or drives
// on, a cell; a car that never gets there stops the run.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;

// Column 2 carries the road; lines 1 and 3 stand across it until tapped.
constexpr const char* kBrokenRoad = R"({"lines": [
    "P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"]})";

class WaitCarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteFile(levels_.path() / "level01.json", kBrokenRoad);
    }
    runner_testing::GameRun Play(const std::string& script) {
        return runner_testing::RunGame(data_.path(), "frames 30\nenter 1\nframes 60\n" + script,
                                       levels_.path());
    }
    static int Cell(const Json& dump) { return dump["player"]["current"]["grid"].get<int>(); }
    static float Speed(const Json& dump) { return dump["player"]["speed"].get<float>(); }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

TEST_F(WaitCarTest, WaitsForTheMomentAndReturnsAtOnceWhenTheCarIsAlreadyThere) {
    const runner_testing::GameRun run = Play(
        "dump\nwait-car stands 2 0\ndump\ntap-cell 2 1\nwait-car on 2 1\ndump\n"
        "wait-car stands 2 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    // Already standing at the start: no frame runs.
    EXPECT_EQ(run.dumps[1]["frame"], run.dumps[0]["frame"]);
    EXPECT_EQ(Cell(run.dumps[1]), 2);
    // The first frame on the tapped tile, still driving.
    EXPECT_EQ(Cell(run.dumps[2]), 102);
    EXPECT_GT(Speed(run.dumps[2]), 0.0f);
    // Standing before the closed tile of line 3.
    EXPECT_EQ(Cell(run.dumps[3]), 202);
    EXPECT_EQ(Speed(run.dumps[3]), 0.0f);
}

TEST_F(WaitCarTest, ACarThatNeverGetsThereStopsTheRunAfterThirtySeconds) {
    const runner_testing::GameRun run = Play("wait-car on 2 3\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.dumps.empty());
    EXPECT_NE(run.errors.find("the player's car was not on (2, 3) within 900 frames"),
              std::string::npos)
        << run.errors;

    const runner_testing::GameRun unread = Play("wait-car sits 2 0\n");
    EXPECT_EQ(unread.exitCode, 2);
    EXPECT_NE(unread.errors.find("cannot read"), std::string::npos) << unread.errors;
}

}  // namespace
