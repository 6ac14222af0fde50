/*
 * Drives rigid bodies through fixed frames and checks the resulting motion against closed-form
 * formulas, with gravity, kinematic mode, requested moves and trigger notices each exercised in
 * turn. The fixture supplies the engine and the frame stepping, while one test builds engines of
 * its own to compare their settings. Expected values rest on a frame of 1/30 second, so Frame(30)
 * is one second. Bodies that need a starting place get it before the first frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "testing/engine_fixture.h"

namespace platform {
namespace {

using physics_testing::MakeBox;
using physics_testing::NoticeLog;
using physics_testing::NoticeRecorder;

class RigidbodyTest : public testing_support::EngineTest {
  protected:
    // The transform is placed before the Rigidbody is added, so the body already finds its start
    // position when it joins the object.
    Rigidbody& MakeBody(const std::string& name, Vector3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform().set_position(position);
        return object->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, AFallingBodyFollowsFreeFall) {
    Rigidbody& board = MakeBody("Board", {0, 2, 0});
    for (int frame = 1; frame <= 45; ++frame) {
        Frame();
        const float t = static_cast<float>(frame) * kFrameTime;
        // The tolerance demands the exact parabola at every frame: adding a full step of gravity
        // before moving would already be 0.005 too low after frame 1.
        const float expected = 2.0f - 0.5f * 9.81f * t * t;
        ASSERT_NEAR(board.position().y, expected, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(board.velocity().y, -9.81f * t, 1e-3f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(board.position().x, 0.0f);
    EXPECT_FLOAT_EQ(board.position().z, 0.0f);
}

// Gravity is the engine's own: a world that changes it leaves the next engine's alone, as
// it does the ray casts' trigger flag.
TEST(PhysicsSettingsTest, GravityAndTheTriggerFlagBelongToTheirEngine) {
    constexpr float kFrame = 1.0f / 30.0f;
    {
        // The inner scope ends this engine before the next one starts, so the second half sees a
        // fresh engine's settings.
        Engine moon;
        Physics::set_gravity({0, -1.62f, 0});
        Physics::set_queriesHitTriggers(false);
        GameObject* object = GameObject::Create("Lander");
        Rigidbody& lander = object->AddComponent<Rigidbody>();
        moon.Step(kFrame);
        // One frame of gravity from rest: -1.62 / 30 = -0.054.
        EXPECT_NEAR(lander.velocity().y, -1.62f * kFrame, 1e-5f);
        EXPECT_FALSE(Physics::queriesHitTriggers());
    }
    Engine earth;
    EXPECT_EQ(Physics::gravity(), PhysicsWorld::kDefaultGravity);
    EXPECT_TRUE(Physics::queriesHitTriggers());
    GameObject* object = GameObject::Create("Board");
    Rigidbody& board = object->AddComponent<Rigidbody>();
    earth.Step(kFrame);
    EXPECT_NEAR(board.velocity().y, -9.81f * kFrame, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayUntilSwitchedToFalling) {
    Rigidbody& board = MakeBody("Board", {3, 0, 4});
    board.set_isKinematic(true);
    Frame(30);
    EXPECT_FLOAT_EQ(board.position().y, 0.0f);

    board.set_isKinematic(false);
    Frame(15);
    // Fifteen frames are 0.5 s, hence t * t = 0.25 and a drop of about 1.226.
    EXPECT_NEAR(board.position().y, -0.5f * 9.81f * 0.25f, 1e-3f);
    // Switched back, it stops at once and a later fall starts from rest.
    board.set_isKinematic(true);
    EXPECT_EQ(board.velocity(), Vector3::zero());
    const float stopped = board.position().y;
    Frame(5);
    EXPECT_FLOAT_EQ(board.position().y, stopped);
    board.set_isKinematic(false);
    Frame();
    // One frame from rest drops 0.00545. Had the earlier 4.905 per second survived the switch, the
    // body would be a further 0.16 lower.
    EXPECT_NEAR(board.position().y, stopped - 0.5f * 9.81f * kFrameTime * kFrameTime, 1e-4f);
}

TEST_F(RigidbodyTest, WithoutGravityTheVelocityCarriesIt) {
    Rigidbody& body = MakeBody("Glider", {0, 1, 0});
    body.set_useGravity(false);
    body.set_velocity({3, 0, 0});
    Frame(30);
    EXPECT_NEAR(body.position().x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.position().y, 1.0f);
}

TEST_F(RigidbodyTest, MovePositionWaitsForThePhysicsStep) {
    Rigidbody& body = MakeBody("Lift", {0, 0, 0});
    body.set_isKinematic(true);
    // The move is only a request here: the position still reads 0 until the next frame carries it
    // out.
    body.MovePosition({0, 1, 0});
    EXPECT_FLOAT_EQ(body.position().y, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(body.position().y, 1.0f);
    body.set_position({0, 5, 0});
    EXPECT_FLOAT_EQ(body.position().y, 5.0f) << "set_position places it at once";
}

TEST_F(RigidbodyTest, AFallingBoardLeavesTheCarsTriggerVolume) {
    NoticeLog log;
    // The car's sensor reaches down to y = 0.25; the board's top is at 0.3.
    BoxCollider& sensor = MakeBox("Sensor", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    sensor.gameObject().AddComponent<NoticeRecorder>(log);
    Rigidbody& board = MakeBody("Board", {0, 0.2f, 0});
    board.set_isKinematic(true);
    board.gameObject().AddComponent<BoxCollider>().set_size({1, 0.2f, 1});
    board.gameObject().AddComponent<NoticeRecorder>(log);
    Frame(10);
    // Ten frames of overlap give one enter per side. Take also empties the log, so later checks
    // see only new notices.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"enter Sensor>Board", "enter Board>Sensor"}));

    // It must drop 0.05: after three frames (0.049) it still touches, after four it is clear.
    board.set_isKinematic(false);
    // The drop is 0.5 * 9.81 * t * t: 0.049 at 3/30 s and 0.087 at 4/30 s.
    Frame(3);
    EXPECT_TRUE(log.Take().empty());
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"exit Sensor>Board", "exit Board>Sensor"}));
}

}  // namespace
}  // namespace platform
