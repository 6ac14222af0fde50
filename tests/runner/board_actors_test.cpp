// The sample levels played through the runner: stars, a falling board,
// a lift raised by a car on its switch, and the gate at each level's entrance.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameRun;
using runner_testing::RunGame;

class SampleLevelsTest : public ::testing::Test {
  protected:
    // Unlocks levels 1..`last` in the stored progress, as earlier runs would have.
    void UnlockUpTo(int last) {
        Json stored = Json::object();
        for (int i = 0; i < last; ++i) {
            stored["l" + std::to_string(i) + "_lock"] = 0;
        }
        testing_support::WriteFile(data_.path() / "prefs.json", stored.dump());
    }
    // Enters `level`, taps `cells` (level-local, the level being the first loaded),
    // then dumps every `step` frames for `frames` frames.
    GameRun PlayLevel(int level, const std::vector<std::pair<int, int>>& cells, int frames,
                      int step = 5) {
        std::string script = "frames 30\nenter " + std::to_string(level) + "\nframes 45\n";
        for (auto [column, line] : cells) {
            script += "tap-cell " + std::to_string(column) + " " + std::to_string(line) + "\n";
        }
        for (int done = 0; done < frames; done += step) {
            script += "frames " + std::to_string(step) + "\ndump\n";
        }
        GameRun run = RunGame(data_.path(), script, runner_testing::SampleLevels());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run;
    }
    static bool InPanel(const Json& dump) {
        return dump["states"] == Json::parse(R"(["SceneState","LevelPanelState"])");
    }
    // The first dump that shows the level-complete panel.
    static const Json* Finished(const GameRun& run) {
        for (const Json& dump : run.dumps) {
            if (InPanel(dump)) {
                return &dump;
            }
        }
        return nullptr;
    }

    testing_support::TempFolder data_;
};

TEST_F(SampleLevelsTest, ThePlayersCarCollectsTheStarsAndTheLevelKeepsThemAsItsBest) {
    const GameRun run = PlayLevel(1, {{2, 3}, {2, 1}}, 330);
    ASSERT_EQ(run.dumps.front()["props"].size(), 3u);
    const Json* finished = Finished(run);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ((*finished)["run_stars"], 3);
    EXPECT_EQ((*finished)["levels"][0]["stars"], 3);
    EXPECT_EQ((*finished)["stars_total"], 3);
    EXPECT_EQ((*finished)["crash"], false);
    bool sawCollecting = false;
    for (const Json& dump : run.dumps) {
        for (const Json& star : dump["props"]) {
            sawCollecting = sawCollecting || star["state"] == "collecting";
        }
    }
    EXPECT_TRUE(sawCollecting);
    const Json stored = Json::parse(testing_support::ReadFile(data_.path() / "prefs.json"));
    EXPECT_EQ(stored["l0_start"], 3);
}

TEST_F(SampleLevelsTest, TheGateOpensWhenItsLevelIsActiveAndClosesBehindTheCar) {
    const GameRun run = PlayLevel(1, {{2, 3}, {2, 1}}, 300);
    ASSERT_TRUE(run.dumps.front()["gate"].is_object());
    // Open at first, the door's collider off; later closing, and in the end closed
    // with its collider back, while the car drives on inside the level.
    EXPECT_FALSE(run.dumps.front()["gate"]["collider_enabled"].get<bool>());
    bool closed = false;
    for (const Json& dump : run.dumps) {
        if (InPanel(dump)) {
            break;
        }
        if (dump["gate"]["collider_enabled"].get<bool>()) {
            closed = true;
            EXPECT_GT(dump["player"]["pos"][2].get<float>(), 2.0f);  // behind the car
        }
    }
    EXPECT_TRUE(closed);
}

TEST_F(SampleLevelsTest, ABoardUsedOnceFallsAndARestartPutsItBack) {
    UnlockUpTo(2);
    const GameRun run = PlayLevel(2, {{2, 2}, {1, 2}, {1, 3}, {2, 1}}, 360);
    ASSERT_EQ(run.dumps.front()["boards"].size(), 1u);
    EXPECT_FALSE(run.dumps.front()["boards"][0]["fell"].get<bool>());
    const Json* finished = Finished(run);
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE((*finished)["boards"][0]["fell"].get<bool>());

    // The same run again, with the level-complete panel's restart at the end.
    std::string script = "frames 30\nenter 2\nframes 45\n";
    for (const char* tap : {"2 2", "1 2", "1 3", "2 1"}) {
        script += std::string("tap-cell ") + tap + "\n";
    }
    script += "frames 360\ndump\nrestart-level\nframes 3\ndump\n";
    const GameRun again = RunGame(data_.path(), script, runner_testing::SampleLevels());
    ASSERT_EQ(again.dumps.size(), 2u);
    EXPECT_TRUE(again.dumps[0]["boards"][0]["fell"].get<bool>());
    EXPECT_FALSE(again.dumps[1]["boards"][0]["fell"].get<bool>());
    EXPECT_EQ(again.dumps[1]["states"],
              Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
    EXPECT_EQ(again.dumps[1]["bolts"], again.dumps[0]["bolts"]);  // no bolt for this restart
}

TEST_F(SampleLevelsTest, ACarOnTheSwitchRaisesTheLiftAndThePlayerDrivesOverIt) {
    UnlockUpTo(3);
    const GameRun run = PlayLevel(3, {{3, 2}, {2, 3}, {2, 1}}, 450);
    ASSERT_EQ(run.dumps.front()["lifts"].size(), 1u);
    const Json& lift = run.dumps.front()["lifts"][0];
    EXPECT_EQ(lift["grid"], 303);
    EXPECT_LT(lift["y"].get<float>(), -0.4f);  // lowered until a car is on its switch
    bool raised = false;
    bool droveOver = false;
    for (const Json& dump : run.dumps) {
        raised = raised || dump["lifts"][0]["y"].get<float>() > -1e-3f;
        const Json& current = dump["player"]["current"];
        droveOver = droveOver || (current.is_object() && current["grid"] == 303);
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(droveOver);
    // Level 3 is the last shipped level: the car drives to its end and waits there.
    const Json& last = run.dumps.back();
    EXPECT_EQ(last["player"]["current"]["grid"], 402);
    EXPECT_EQ(last["crash"], false);
}

// The snapshot names each tile by its kind's own name: the board of level 2 and the lift
// and switch of level 3 (loaded behind it) among plain roads.
TEST_F(SampleLevelsTest, TheSnapshotNamesEveryTileKindByItsOwnName) {
    UnlockUpTo(2);
    const GameRun run = PlayLevel(2, {}, 5);
    ASSERT_FALSE(run.dumps.empty());
    const Json& dump = run.dumps.front();
    std::map<std::string, int> kinds;
    std::map<int, std::string> kindAt;
    for (const Json& tile : dump["tiles"]) {
        const std::string kind = tile["kind"];
        ++kinds[kind];
        kindAt[tile["grid"].get<int>()] = kind;
    }
    EXPECT_EQ(kinds.size(), 4u);
    for (const char* kind : {"Road", "Board", "Elevator", "ElevatorHandle"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
    ASSERT_EQ(dump["boards"].size(), 1u);
    EXPECT_EQ(kindAt[dump["boards"][0]["grid"].get<int>()], "Board");
}

}  // namespace
