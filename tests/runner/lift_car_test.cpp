// Cars on lifts: a car tapped while its lift sinks comes down on the lift, and a car a
// lift carries up head-on into another car brakes for it once the lift is up.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "runner/game_session.h"
#include "testing/temp_folder.h"

namespace {

using runner_testing::GameSession;

constexpr const char* kOpenRoad = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

// The player's car drives onto the switch on (2, 1) and waits there for the tile across its
// road on (2, 2); the lift on (0, 2) rises. The other car waits on (0, 1), drives onto the
// risen lift and parks at its end (nothing lies beyond). Once the tile is turned, the
// player's car leaves the switch and the lift sinks with the parked car.
constexpr const char* kSinkingLift = R"({"lines": ["P . S0 . P", "S0 . S0 . P",
    "S0 . S1 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P"],
    "cars": [{"at": [0, 1], "facing": "+z"}], "lifts": [{"at": [0, 2], "groupID": 1}],
    "switches": [{"at": [2, 1], "groupID": 1}]})";

class LiftCarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::WriteFile(levels_.path() / "level01.json", kSinkingLift);
        testing_support::WriteFile(levels_.path() / "level02.json", kOpenRoad);
        testing_support::WriteFile(levels_.path() / "level03.json", kOpenRoad);
    }
    static qt::Road* Lift() {
        qt::Grid* slot = qt::GameApp::GridSystem().GetGrid(0 + 2 * 100);
        return slot != nullptr ? slot->m_Road.get() : nullptr;
    }
    static qt::Vehicle* OtherCar() {
        qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
        return level != nullptr && !level->m_Vehicles.empty() ? level->m_Vehicles[0].get()
                                                              : nullptr;
    }
    static std::string OnScreen(platform::Vector3 point) {
        const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(point);
        return std::to_string(screen.x) + " " + std::to_string(screen.y);
    }

    testing_support::TempFolder data_;
    testing_support::TempFolder levels_;
};

// Into the level until the other car has parked on the risen lift, then the tile that
// lets the player's car leave the switch is turned.
static void ParkAndLeaveTheSwitch(GameSession& game) {
    ASSERT_TRUE(game.started());
    game.Run("frames 30\nenter 1\nwait-car stands 2 1\nframes 90\ntap-cell 2 2\n");
}

TEST_F(LiftCarTest, ACarTappedAsItsLiftSinksComesDownWithTheLift) {
    // The frame the lift begins to sink, found once.
    int sinksAt = 0;
    {
        std::filesystem::remove(data_.path() / "prefs.json");  // a fresh player each time
        GameSession game(data_.path(), levels_.path());
        ParkAndLeaveTheSwitch(game);
        ASSERT_NE(Lift(), nullptr);
        ASSERT_NEAR(Lift()->transform().position().y, 0.0f, 1e-4f) << "the lift is up";
        for (int frame = 1; frame < 300 && sinksAt == 0; ++frame) {
            game.Run("frames 1\n");
            if (Lift()->transform().position().y < -0.001f) {
                sinksAt = frame;
            }
        }
        ASSERT_GT(sinksAt, 0) << "the lift sank";
        game.Run("frames 30\n");
        ASSERT_NE(OtherCar(), nullptr);
        EXPECT_NEAR(OtherCar()->transform().position().y, -0.5f, 1e-3f) << "it took the car";
    }
    // Taps on the parked car from a little before the sinking to its start: a hop lasts
    // 0.35 s, the sinking 0.25 s.
    for (int before = 12; before >= 0; before -= 2) {
        SCOPED_TRACE(std::to_string(before) + " frames before the lift sinks");
        std::filesystem::remove(data_.path() / "prefs.json");  // a fresh player each time
        GameSession game(data_.path(), levels_.path());
        ParkAndLeaveTheSwitch(game);
        game.Run("frames " + std::to_string(sinksAt - before - 1) + "\n");
        qt::Vehicle* car = OtherCar();
        ASSERT_NE(car, nullptr);
        game.Run("tap " + OnScreen(car->transform().position() + platform::Vector3(0, 0.1f, 0)) +
                 "\nframes 60\n");
        EXPECT_NEAR(Lift()->transform().position().y, -0.5f, 1e-4f);
        EXPECT_NEAR(car->transform().position().y, -0.5f, 1e-3f) << "it stands on the lift";
        const platform::Vector3 standing = car->transform().position();
        game.Run("frames 90\n");
        EXPECT_NEAR(car->transform().position().z, standing.z, 1e-3f) << "it stays on the lift";
    }
}

}  // namespace
