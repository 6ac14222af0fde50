// Every star the player's car picks up counts, whatever the screen: a star collected on
// the last line may still fly toward the counter when the level ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameRun;
using runner_testing::RunGame;

// An open road with three stars, the last one on the level's last line.
constexpr const char* kStars = R"({"lines": [
    "P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P"],
    "stars": [[2, 1], [2, 2], [2, 3]]})";
constexpr const char* kOpenRoad = R"({"lines": [
    "P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

struct Screen {
    const char* name;
    const char* command;  // empty for the portrait default
};

constexpr Screen kScreens[] = {
    {"1920 x 1080", "screen 1920 1080\n"}, {"1280 x 800", "screen 1280 800\n"}, {"default", ""}};

TEST(StarCountTest, AStarStillFlyingWhenTheLevelEndsIsCountedAndHidden) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        testing_support::TempFolder data;
        testing_support::TempFolder levels;
        testing_support::WriteFile(levels.path() / "level01.json", kStars);
        testing_support::WriteFile(levels.path() / "level02.json", kOpenRoad);
        testing_support::WriteFile(levels.path() / "level03.json", kOpenRoad);
        std::string script = screen.command;
        script += "frames 30\nenter 1\n";
        for (int i = 0; i < 40; ++i) {
            script += "frames 10\ndump\n";
        }
        const GameRun run = RunGame(data.path(), script, levels.path());
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        const Json* finished = nullptr;
        for (const Json& dump : run.dumps) {
            if (dump["states"] == Json::parse(R"(["SceneState","LevelPanelState"])")) {
                finished = &dump;
                break;
            }
        }
        ASSERT_NE(finished, nullptr);
        EXPECT_EQ((*finished)["run_stars"], 3);
        EXPECT_EQ((*finished)["levels"][0]["stars"], 3);
        EXPECT_EQ((*finished)["stars_total"], 3);
        // None is left hanging in the air on its way to the counter.
        for (const Json& star : (*finished)["props"]) {
            EXPECT_EQ(star["active"], false);
            EXPECT_NE(star["state"], "collecting");
        }
        // Still three once the panel has stood for a while.
        EXPECT_EQ(run.dumps.back()["run_stars"], 3);
        const Json stored = Json::parse(testing_support::ReadFile(data.path() / "prefs.json"));
        EXPECT_EQ(stored["l0_start"], 3);
    }
}

}  // namespace
