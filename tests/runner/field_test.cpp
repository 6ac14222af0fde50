// The decorative field follows the levels: over a continuous run through all 24 levels,
// whatever their lengths, the level in play lies over the field, and the field bobs
// below the board, never up through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameRun;
using runner_testing::RunGame;

constexpr int kLevels = 24;
// The lowest part of a board: a lowered lift stands half a unit down and its pit
// reaches 0.75 below that.
constexpr float kBoardUnderside = -1.25f;

// Ten short levels, then longer ones of 8 to 10 lines: an open road down the middle with
// a star on it.
int LinesOf(int level) {
    return level <= 10 ? 5 : 10 - level % 3;
}

std::string LevelText(int lines) {
    Json level = {{"lines", Json::array()}, {"stars", Json::array({Json::array({2, 1})})}};
    for (int line = 0; line < lines; ++line) {
        level["lines"].push_back("P . S0 . P");
    }
    return level.dump();
}

class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every level open, with stars enough to go on past levels 9 and 17.
        Json stored = Json::object();
        for (int i = 0; i < kLevels; ++i) {
            stored["l" + std::to_string(i) + "_lock"] = 0;
            stored["l" + std::to_string(i) + "_start"] = 3;
            char name[16];
            std::snprintf(name, sizeof name, "level%02d.json", i + 1);
            testing_support::WriteFile(levels_.path() / name, LevelText(LinesOf(i + 1)));
        }
        testing_support::WriteFile(data_.path() / "prefs.json", stored.dump());
    }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

const Json* LoadedLevel(const Json& dump, int level) {
    for (const Json& loaded : dump["levels_loaded"]) {
        if (loaded["level"] == level) {
            return &loaded;
        }
    }
    return nullptr;
}

TEST_F(FieldTest, TheLevelInPlayLiesOverTheFieldAtEveryLevelOfARun) {
    // Each level: drive to its end, glide on with the panel's next, and look once the
    // next level is in play.
    std::string script = "frames 30\nenter 1\nframes 60\ndump\n";
    for (int level = 1; level < kLevels; ++level) {
        script += "frames 330\ndump\nnext\nframes 45\ndump\n";
    }
    const GameRun run = RunGame(data_.path(), script, levels_.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u + 2u * (kLevels - 1));

    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level > 1) {
            const Json& panel = run.dumps[static_cast<std::size_t>(2 * level - 3)];
            ASSERT_EQ(panel["states"], Json::parse(R"(["SceneState","LevelPanelState"])"));
        }
        const Json& play = run.dumps[static_cast<std::size_t>(2 * level - 2)];
        ASSERT_EQ(play["level"], level);
        ASSERT_EQ(play["states"][1], "PlayingState");
        const Json* lines = LoadedLevel(play, level);
        ASSERT_NE(lines, nullptr);
        const float begin = (*lines)["begin"].get<float>();
        const float end = (*lines)["end"].get<float>() + 1.0f;
        EXPECT_EQ(end - begin, static_cast<float>(LinesOf(level)));

        const Json& field = play["field"];
        const float length = field["length"].get<float>();
        ASSERT_GT(length, 0.0f);
        ASSERT_EQ(field["blocks"].size(), 3u);
        float rear = field["blocks"][0]["z"].get<float>();
        float front = rear;
        for (const Json& block : field["blocks"]) {
            EXPECT_TRUE(block["active"].get<bool>());
            rear = std::min(rear, block["z"].get<float>());
            front = std::max(front, block["z"].get<float>());
        }
        EXPECT_LE(rear, begin);
        EXPECT_GE(front + length, end);
    }
    // Every look of the run, at whatever phase of the bobbing it falls.
    for (const Json& dump : run.dumps) {
        ASSERT_TRUE(dump["field"].contains("top"));
        EXPECT_LT(dump["field"]["top"].get<float>(), kBoardUnderside);
    }
}

}  // namespace
