/*
 * Plays a level with boards, road tiles that fall once the car has driven over them, and checks
 * how they are built, how they give way and how a restart brings them back. The fixture loads the
 * level files and starts play before each test body. The falling test then runs frames until a
 * tile reaches the expected state or the time is up. Cells are named by column and line within the
 * level and shifted to the level's first grid line on lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "game/actors/board.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_counter.h"
#include "game/behaviour/road_state.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_file.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "testing/log_capture.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Json;
using qt::BBKey;
using qt::Board;
using qt::GameApp;
using qt::LevelFile;
using qt::RoadState;

// The player's car crosses a board on (2, 1) and stops before the closed tile on (2, 3);
// a curved board lies off the road on (1, 2).
const char* const kBoardLevel = R"({
    "lines": ["P . S0 . P", "P . S0 . P", ". C1 S0 . P", "P . S1 . P", "P . S0 . P"],
    "boards": [[2, 1], [1, 2]]
})";
const char* const kNextBoard = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

class BoardLevelTest : public LevelWorldTest {
  protected:
    void SetUp() override {
        LevelWorldTest::SetUp();
        UseLevelFiles({kBoardLevel, kNextBoard, kNextBoard});
        EnterAndPlay(1);
        qt::GameLevel& level = *GameApp::GameScene().m_ActiveLevel;
        begin = level.m_BeginLine;
    }

    qt::Road* RoadAt(int column, int line) const {
        return GameApp::GridSystem().GetRoad(
            {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(begin + line) + 0.5f});
    }
    static RoadState State(qt::Actor& actor) {
        return static_cast<RoadState>(actor.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value);
    }
    // Frames until `done` holds, for at most `seconds`; whether it came to hold.
    bool WaitFor(float seconds, const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds runs none, and once
        // more after the loop, so one that comes true on the last frame still counts. It is called
        // repeatedly and should change nothing.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameTime) && !done(); ++frame) {
            Frame();
        }
        return done();
    }
    static float Yaw(const qt::Actor& actor) { return actor.transform().eulerAngles().y; }

    int begin = 0;
};

TEST_F(BoardLevelTest, BoardCellsAreBuiltFromTheBoardTemplateOfTheirRoad) {
    struct Case {
        int column;
        int line;
        int localExitEdge;
    };
    // Cell (2, 1) is an S0 and (1, 2) a C1, so the exit edge shows which template was used: front
    // for the straight, right for the curve.
    const Case cases[] = {{2, 1, qt::TweenPath::EdgeFront}, {1, 2, qt::TweenPath::EdgeRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.line));
        auto* board = dynamic_cast<Board*>(RoadAt(c.column, c.line));
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->GetTweenPath(), nullptr);
        EXPECT_EQ(board->GetTweenPath()->m_LocalExitEdge, c.localExitEdge);
        EXPECT_TRUE(board->meshRenderer);
        // The name carries the line within the level, without `begin`.
        EXPECT_EQ(board->gameObject().name(),
                  "Tile_" + std::to_string(c.column) + "_" + std::to_string(c.line));
    }
    // The other road tiles stay plain roads.
    EXPECT_EQ(dynamic_cast<Board*>(RoadAt(2, 2)), nullptr);
    // The cast above also gives null for an empty cell, so this makes sure a road is there.
    EXPECT_NE(RoadAt(2, 2), nullptr);
}

TEST_F(BoardLevelTest, TheCrossedBoardRefusesTapsFallsAndComesBackOnRestart) {
    auto& board = *dynamic_cast<Board*>(RoadAt(2, 1));
    Board& untouched = *dynamic_cast<Board*>(RoadAt(1, 2));
    const platform::Vector3 place = board.transform().position();

    ASSERT_TRUE(WaitFor(6.0f, [&] { return State(board) == RoadState::ElevatorFall; }));
    // The car has gone on past the board.
    EXPECT_GT(GameApp::GameScene().m_Player->transform().position().z,
              static_cast<float>(begin + 2));
    const float yaw = Yaw(board);
    TapCell(2, 1);
    // Leaves time for a turn to show, had the tap been taken.
    Seconds(0.3f);
    EXPECT_NEAR(Yaw(board), yaw, 0.01f);

    ASSERT_TRUE(WaitFor(3.0f, [&] { return !board.gameObject().activeSelf(); }));
    EXPECT_LE(board.transform().position().y, -10.0f);
    // The board the car never drove on is still there.
    EXPECT_TRUE(untouched.gameObject().activeSelf());
    // ElevatorRise is the state of a tile still in place; the crossed board has to return to it
    // after the restart.
    EXPECT_EQ(State(untouched), RoadState::ElevatorRise);

    // The restart has to bring back the same tile object, since `board` still refers to it below.
    GameApp::GameScene().Restart();
    Frame();
    EXPECT_TRUE(board.gameObject().activeSelf());
    const platform::Vector3 back = board.transform().position();
    EXPECT_NEAR(back.x, place.x, 1e-4f);
    EXPECT_NEAR(back.y, place.y, 1e-4f);
    EXPECT_NEAR(back.z, place.z, 1e-4f);
    EXPECT_EQ(State(board), RoadState::ElevatorRise);
    // The car drove over this tile in the first run, and no count from then may remain.
    EXPECT_FALSE(qt::VehicleCounter::HasVehicles(board));

    // The restarted car crosses it again, and it gives way again.
    ASSERT_TRUE(WaitFor(6.0f, [&] { return State(board) == RoadState::ElevatorFall; }));
    // Allows more than the 3 s above, because there 0.3 s of the fall had already passed.
    EXPECT_TRUE(WaitFor(3.5f, [&] { return !board.gameObject().activeSelf(); }));
}

}  // namespace
