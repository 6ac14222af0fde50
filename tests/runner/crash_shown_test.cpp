// A crash shows where it happens: the player's car runs into a station's barrier, a puff
// of dust rises from its front and its body rocks, once, while the crash lasts.
#include <gtest/gtest.h>

#include <string>

#include "game/app/game_app.h"
#include "game/vehicles/player.h"
#include "game/world/game_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "runner/game_session.h"
#include "testing/temp_folder.h"

namespace {

using runner_testing::GameSession;

TEST(CrashShownTest, APuffRisesAndTheBodyRocksWhereTheCarCrashes) {
    testing_support::TempFolder data;
    GameSession game(data.path(), std::string(QT_TESTS_DIR) + "/e2e/crash_levels");
    ASSERT_TRUE(game.started());
    game.Run("frames 30\nenter 1\nframes 30\n");
    qt::Player* car = qt::GameApp::GameScene().m_Player.get();
    ASSERT_NE(car, nullptr);
    platform::Transform* puffAt = car->transform().Find("CrashPuff");
    ASSERT_NE(puffAt, nullptr);
    const auto* puff = puffAt->gameObject().GetComponent<platform::ParticleSystem>();
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(car->body.get(), nullptr);
    const platform::Quaternion rest = car->body->localRotation();

    bool crashed = false;
    for (int frame = 0; frame < 300 && !crashed; ++frame) {
        EXPECT_EQ(puff->particleCount(), 0) << "dust before the crash, frame " << frame;
        crashed = game.Run("frames 1\ndump\n").at(0)["crash"].get<bool>();
    }
    ASSERT_TRUE(crashed) << "the car never crashed";
    EXPECT_GT(puff->particleCount(), 8);
    game.Run("frames 3\n");
    EXPECT_GT(platform::Quaternion::Angle(rest, car->body->localRotation()), 1.0f);
    // The crash lasts: no second puff, and the body comes to rest as it was.
    game.Run("frames 45\n");
    EXPECT_EQ(puff->particleCount(), 0);
    EXPECT_LT(platform::Quaternion::Angle(rest, car->body->localRotation()), 0.01f);
}

}  // namespace
