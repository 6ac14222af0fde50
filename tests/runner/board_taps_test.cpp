// Taps on the board go to the tile under the finger: the nearest tile at road level on the
// ray, never a falling board, a lowered lift or a tile behind the one tapped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/behaviour/bb_value.h"
#include "game/world/board/grid_system.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "runner/game_session.h"
#include "testing/temp_folder.h"

namespace {

using runner_testing::GameSession;

constexpr const char* kOpenRoad = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

class BoardTapsTest : public ::testing::Test {
  protected:
    void UseLevel(const std::string& level) {
        testing_support::WriteFile(levels_.path() / "level01.json", level);
        testing_support::WriteFile(levels_.path() / "level02.json", kOpenRoad);
        testing_support::WriteFile(levels_.path() / "level03.json", kOpenRoad);
    }
    // The screen point of a point on the road surface of cell (column, line), `along` from
    // its centre toward its far edge (+z).
    static std::string OnScreen(int column, int line, float along) {
        const platform::Camera* camera = platform::Camera::main();
        if (camera == nullptr) {
            return "0 0";
        }
        const platform::Vector3 point = camera->WorldToScreenPoint(
            {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.5f + along});
        return std::to_string(point.x) + " " + std::to_string(point.y);
    }
    static qt::Road* RoadAt(int column, int line) {
        qt::Grid* slot = qt::GameApp::GridSystem().GetGrid(column + line * 100);
        return slot != nullptr ? slot->m_Road.get() : nullptr;
    }
    // Whether the tile is turning or pressed (it took a tap).
    static bool Busy(int column, int line) {
        qt::Road* road = RoadAt(column, line);
        return road != nullptr && road->GetBBValue<qt::BBValue_Bool>(qt::BBKey::Busy).value;
    }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

// The car waits at the start behind the turned tile of line 1; column 1 is free to tap.
TEST_F(BoardTapsTest, ATapOnTheFarPartOfATileTurnsThatTileAndNotTheOneBehindIt) {
    struct Case {
        const char* behind;  // what lies on cell (1, 2)
        float along;         // how far toward the tile's far edge the finger lands
    };
    const Case cases[] = {
        {"lowered lift", 0.2f}, {"lowered lift", 0.35f}, {"lowered lift", 0.45f},
        {"road tile", 0.45f},   {"road tile", 0.48f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.behind) + " at " + std::to_string(c.along));
        const bool lift = std::string(c.behind) == "lowered lift";
        // The switch on (3, 1) is never driven onto: the lift stays down.
        UseLevel(std::string(R"({"lines": ["P . S0 . P", "P S0 S1 S0 P", "P S0 S0 . P",
            "P . S0 . P"])") +
                 (lift ? R"(, "lifts": [{"at": [1, 2]}], "switches": [{"at": [3, 1]}])" : "") +
                 "}");
        GameSession game(data_.path(), levels_.path());
        ASSERT_TRUE(game.started());
        game.Run("frames 30\nenter 1\nframes 60\n");
        ASSERT_NE(RoadAt(1, 1), nullptr);
        ASSERT_NE(RoadAt(1, 2), nullptr);
        const float behindYaw = RoadAt(1, 2)->transform().eulerAngles().y;
        game.Run("tap " + OnScreen(1, 1, c.along) + "\nframes 10\n");
        EXPECT_TRUE(Busy(1, 1));
        EXPECT_EQ(RoadAt(1, 2)->transform().eulerAngles().y, behindYaw);
    }
}

// The car drives over a board on line 2, which falls once it has left; the tile the car
// left on line 1 is free, and the falling board drops across its upper part on the screen.
TEST_F(BoardTapsTest, AFallingBoardDoesNotTakeTapsMeantForTheTileBelowIt) {
    UseLevel(R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P",
        "P . S0 . P", "P . S0 . P", "P . S0 . P"], "boards": [[2, 2]]})");
    for (const float after : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
        for (const float along : {0.3f, 0.45f}) {
            SCOPED_TRACE(std::to_string(after) + " s after the drop, at " + std::to_string(along));
            GameSession game(data_.path(), levels_.path());
            ASSERT_TRUE(game.started());
            game.Run("frames 30\nenter 1\nframes 30\n");
            qt::Road* board = RoadAt(2, 2);
            ASSERT_NE(board, nullptr);
            int frames = 0;
            const auto falling = [&] {
                return board->GetBBValue<qt::BBValue_Bool>(qt::BBKey::BoardFall).value;
            };
            for (; frames < 300 && !falling(); ++frames) {
                game.Run("frames 1\n");
            }
            ASSERT_TRUE(falling()) << "the board fell";
            game.Run("frames " + std::to_string(static_cast<int>(after * 30.0f)) + "\n");
            ASSERT_FALSE(Busy(2, 1));
            game.Run("tap " + OnScreen(2, 1, along) + "\nframes 1\n");
            EXPECT_TRUE(Busy(2, 1));
        }
    }
}

}  // namespace
