#include <gtest/gtest.h>

#include <cmath>

#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/input/game_camera.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace {

struct ScreenCase {
    int width;
    int height;
    float size;
    float offsetZ;
};

class GameCameraTest : public game_testing::GameTest,
                       public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
        GameTest::SetUp();
    }
};

TEST_P(GameCameraTest, LooksDownOnTheMiddleOfTheBoard) {
    qt::GameCamera* rig = qt::GameApp::GameCamera();
    ASSERT_NE(rig, nullptr);
    for (int call = 0; call < 2; ++call) {  // a second Init keeps the changes and the pose
        rig->transform().set_position({0, 0, 40});
        rig->Init();
        platform::Camera& camera = *platform::Camera::main();
        EXPECT_TRUE(camera.orthographic());
        EXPECT_FLOAT_EQ(camera.orthographicSize(), GetParam().size);
        EXPECT_FLOAT_EQ(rig->offset().z, GetParam().offsetZ);
        const platform::Vector3 at = rig->transform().position();
        const float tan30 = std::tan(30.0f * 0.017453292f);
        EXPECT_NEAR(at.x, 2.5f, 1e-4f);
        // The template lifts the camera by the square root of 3: along its slant that
        // moves the board one line down the screen, clear of the display over it.
        const float lift = std::sqrt(3.0f);
        EXPECT_NEAR(at.y, 5.0f + lift, 1e-4f);
        EXPECT_NEAR(at.z, GetParam().size + 5.0f * tan30 + GetParam().offsetZ, 1e-4f);
        // The line of sight meets the ground at the same point on every screen, a line
        // nearer than without the lift.
        const platform::Vector3 sight = rig->transform().forward();
        const float reach = -at.y / sight.y;
        EXPECT_NEAR(at.z + sight.z * reach, 4.5f, 1e-3f);
        EXPECT_NEAR(rig->transform().eulerAngles().y, 180.0f, 1e-3f);
    }
}

// The third screen has the ratio 0.5583 against 0.5625 for 9:16, a difference of 0.0042, and must
// get the same values as 9:16.
INSTANTIATE_TEST_SUITE_P(Screens, GameCameraTest,
                         ::testing::Values(ScreenCase{1080, 1920, 5.0f, 0.5f},    // 9:16
                                           ScreenCase{900, 1950, 5.5f, 0.0f},     // 9:19.5
                                           ScreenCase{1072, 1920, 5.0f, 0.5f}));  // within 0.01
}  // namespace
