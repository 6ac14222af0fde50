#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/actors/elevator.h"
#include "game/actors/elevator_handle.h"
#include "game/actors/riser.h"
#include "game/behaviour/road_state.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_file.h"
#include "game/world/level_importer.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/render/animation.h"
#include "testing/log_capture.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Json;
using qt::BBKey;
using qt::Elevator;
using qt::ElevatorHandle;
using qt::GameApp;
using qt::LevelFile;
using qt::RoadState;

RoadState State(qt::Actor& actor) {
    return static_cast<RoadState>(actor.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value);
}

// A board whose left and right lanes hold road tiles to build lifts and switches on.
std::string WithLifts(const std::string& entries) {
    return R"({"lines": ["S0 . S0 . S0", "C1 . S0 . S0"], )" + entries + "}";
}

class LiftLevelTest : public LevelWorldTest {};

TEST_F(LiftLevelTest, LiftsAndSwitchesAreBuiltFromTheirTemplatesInTheirTileTurnAndGroup) {
    UseLevelFiles({WithLifts(R"("lifts": [{"at": [0, 1], "groupID": 3}, {"at": [4, 0]}],
                                "switches": [{"at": [4, 1], "groupID": 3}, {"at": [0, 0]}])")});
    qt::GameLevel& level = Assemble(1);
    ASSERT_EQ(level.m_Elevator.size(), 2u);
    qt::GridSystem& grid = GameApp::GridSystem();

    struct Case {
        int column;
        int line;
        bool lift;
        int groupID;
        float yaw;
        int exitEdge;  // a curve from the back to the right, a straight one to the front
    };
    const Case cases[] = {
        {0, 1, true, 3, 90.0f, qt::TweenPath::EdgeBack},
        {4, 0, true, 0, 0.0f, qt::TweenPath::EdgeFront},
        {4, 1, false, 3, 0.0f, qt::TweenPath::EdgeFront},
        {0, 0, false, 0, 0.0f, qt::TweenPath::EdgeFront},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.line));
        qt::Road* tile = grid.GetRoad({c.column + 0.5f, 0.0f, c.line + 0.5f});
        ASSERT_NE(tile, nullptr);
        EXPECT_NEAR(tile->transform().eulerAngles().y, c.yaw, 1e-3f);
        ASSERT_NE(tile->GetTweenPath(), nullptr);
        EXPECT_EQ(tile->GetTweenPath()->m_ExitEdge, c.exitEdge);
        EXPECT_NE(qt::GridCells::FindSpawnPoint(tile->transform()), nullptr);
        if (c.lift) {
            auto* lift = dynamic_cast<Elevator*>(tile);
            ASSERT_NE(lift, nullptr);
            EXPECT_EQ(lift->groupID, c.groupID);
            EXPECT_FLOAT_EQ(tile->transform().position().y, qt::Riser::ElevatorFallHeight);
            EXPECT_EQ(State(*tile), RoadState::ElevatorFall);
            EXPECT_TRUE(Key(*tile, BBKey::Busy));
        } else {
            auto* handle = dynamic_cast<ElevatorHandle*>(tile);
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(handle->groupID, c.groupID);
            EXPECT_FLOAT_EQ(tile->transform().position().y, 0.0f);
            EXPECT_EQ(State(*tile), RoadState::ElevatorRise);
            EXPECT_FALSE(Key(*tile, BBKey::Busy));
            // Switches are roads of the level; lifts are listed apart.
            bool listed = false;
            for (const auto& road : level.m_Roads) {
                listed = listed || road.get() == tile;
            }
            EXPECT_TRUE(listed);
            auto* lever = tile->gameObject().GetComponentInChildren<platform::Animation>(true);
            ASSERT_NE(lever, nullptr);
            EXPECT_NE(lever->GetState("open"), nullptr);
        }
    }
}

// The shipped level where another car holds the lift up: the car parked across the
// player's road, once let out, parks on the switch at the end of its lane and so raises
// the lift at (2, 4) on the player's road.
class ShippedLiftLevelTest : public LevelWorldTest {};

TEST_F(ShippedLiftLevelTest, TheLiftLevelsLiftRisesOnceTheOtherCarIsLetOntoItsSwitch) {
    // Level 10: the parked car's lane to the switch is closed at (3, 2).
    UseShippedLevels(10);
    GameApp::instance->level = 10;
    EnterAndPlay(10);
    qt::GameLevel* level = GameApp::GameScene().m_ActiveLevel;
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_Elevator.size(), 1u);
    Elevator& lift = *level->m_Elevator.front();
    const int begin = level->m_BeginLine;
    auto* handle = dynamic_cast<ElevatorHandle*>(
        GameApp::GridSystem().GetRoad({4.5f, 0.0f, static_cast<float>(begin) + 2.5f}));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->groupID, lift.groupID);

    // Play has only just begun: the other car is not on the switch yet, the lift still down,
    // and a tap on it is refused.
    ASSERT_EQ(State(lift), RoadState::ElevatorFall);
    const float yaw = lift.transform().eulerAngles().y;
    TapCell(2, begin + 4);
    Frame();
    EXPECT_NEAR(lift.transform().eulerAngles().y, yaw, 1e-3f);
    Seconds(1.0f);
    EXPECT_EQ(State(lift), RoadState::ElevatorFall);
    TapCell(3, begin + 2);
    for (int frame = 0; frame < 240 && State(lift) != RoadState::ElevatorRise; ++frame) {
        Frame();
    }
    ASSERT_EQ(State(lift), RoadState::ElevatorRise);
    EXPECT_FLOAT_EQ(lift.transform().position().y, 0.0f);
    ASSERT_EQ(level->m_Vehicles.size(), 1u);
    EXPECT_EQ(qt::GridCells::GetIndex(level->m_Vehicles.front()->transform().position()),
              qt::GridCells::GetIndex(handle->transform().position()));
    // It stays up while the car stands there.
    Seconds(3.0f);
    EXPECT_EQ(State(lift), RoadState::ElevatorRise);
}

}  // namespace
