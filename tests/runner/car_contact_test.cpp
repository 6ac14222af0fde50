// Two cars meeting on one lane: the player's car brakes at the other one's body and never
// reaches its collision mesh, so it never counts a crash, whatever the frame time and
// wherever within a frame the contact falls.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::FramesFor;
using runner_testing::FrameTime;
using runner_testing::GameRun;
using runner_testing::RunGame;

// Up to 50 ms a frame's drive is the car's speed times the frame; beyond, it is held to
// what a 50 ms frame drives.
constexpr FrameTime kDriveFrameTimes[] = {
    {"1/60", 1.0f / 60.0f}, {"1/30", 1.0f / 30.0f}, {"0.05", 0.05f}, {"0.1", 0.1f}};

// Contacts at twelve places within a frame's drive.
constexpr int kPhases = 12;

constexpr const char* kOpenRoad = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

class CarContactTest : public ::testing::Test {
  protected:
    // Plays level 1 from `level` at `frame` seconds a frame and dumps once at the end.
    Json Play(const Json& level, const std::string& script, float frame) {
        std::filesystem::remove(data_.path() / "prefs.json");
        testing_support::WriteFile(levels_.path() / "level01.json", level.dump());
        testing_support::WriteFile(levels_.path() / "level02.json", kOpenRoad);
        testing_support::WriteFile(levels_.path() / "level03.json", kOpenRoad);
        const GameRun run = RunGame(data_.path(), script + "dump\n", levels_.path(), frame);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.dumps.empty() ? Json() : run.dumps.back();
    }
    static Json Lines(int count) {
        Json lines = Json::array();
        for (int i = 0; i < count; ++i) {
            lines.push_back("P . S0 . P");
        }
        return lines;
    }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

// The other car stands before a station in the player's lane; the player's car, sped up
// on its road joined to the next level, catches up with it from behind.
TEST_F(CarContactTest, AFollowerThatCatchesUpFromBehindBrakesAndNeverCrashes) {
    for (const FrameTime& frame : kDriveFrameTimes) {
        for (int phase = 0; phase < kPhases; ++phase) {
            SCOPED_TRACE(std::string(frame.name) + " s, phase " + std::to_string(phase));
            // Moving the standing car by a twelfth of the widest frame's drive moves the
            // contact through the frame.
            const float offset = -0.1f + 0.15f * static_cast<float>(phase) / kPhases;
            const Json level = {{"lines", Lines(6)},
                                {"cars", {{{"at", {2, 2}}, {"facing", "+z"}}}},
                                {"stations", {{{"at", {2, 3}}, {"offset", {0.0f, offset}}}}}};
            const Json dump =
                Play(level, "frames 30\nenter 1\n" + FramesFor(8.0f, frame.seconds), frame.seconds);
            ASSERT_TRUE(dump.is_object());
            EXPECT_EQ(dump["crash"], false);
            EXPECT_EQ(dump["player"]["break"], true);
            EXPECT_EQ(dump["player"]["speed"], 0.0);
            // It stopped behind the other car (0.5 long), its nose at most a few hundredths
            // into it: one long frame's step past the sensor's reach.
            const float gap =
                dump["vehicles"][0]["pos"][2].get<float>() - dump["player"]["pos"][2].get<float>();
            EXPECT_GT(gap, 0.46f);
        }
    }
}

// The other car drives down the lane toward the player's car, which starts a frame later
// each time; both brake for each other.
TEST_F(CarContactTest, CarsMeetingHeadOnBothBrakeWithoutACrash) {
    for (const FrameTime& frame : kDriveFrameTimes) {
        for (int phase = 0; phase < kPhases; ++phase) {
            SCOPED_TRACE(std::string(frame.name) + " s, phase " + std::to_string(phase));
            Json lines = Lines(7);
            lines[1] = "P . S1 . P";  // holds the player's car at the start until tapped
            const Json level = {{"lines", lines}, {"cars", {{{"at", {2, 6}}, {"facing", "-z"}}}}};
            std::string script = "frames 30\nenter 1\n" + FramesFor(1.5f, frame.seconds);
            if (phase > 0) {
                script += "frames " + std::to_string(phase) + "\n";
            }
            script += "tap-cell 2 1\n";
            script += FramesFor(9.0f, frame.seconds);
            const Json dump = Play(level, script, frame.seconds);
            ASSERT_TRUE(dump.is_object());
            EXPECT_EQ(dump["crash"], false);
            EXPECT_EQ(dump["player"]["break"], true);
            EXPECT_EQ(dump["vehicles"][0]["break"], true);
            const float gap =
                dump["vehicles"][0]["pos"][2].get<float>() - dump["player"]["pos"][2].get<float>();
            EXPECT_GT(gap, 0.4f);
        }
    }
}

}  // namespace
