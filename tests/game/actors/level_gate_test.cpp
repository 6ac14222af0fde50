/*
 * Plays a level with a gate and checks when its door opens, how long it stays open and when it
 * shuts behind the player's car. The fixture writes the boards and enters level 1; the tests of
 * the cycle then re-arm the gate, place the car and let game time run. They read the outcome from
 * the animator's Speed (direction of the swing), the box collider (whether the way is free) and a
 * blackboard key (whether the cycle is still on). RestartLevel has to come before PlaceRear,
 * because a restart takes the car back to the start.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/actors/level_gate.h"
#include "game/actors/level_gate_node.h"
#include "game/app/game_define.h"
#include "game/behaviour/bb_value.h"
#include "game/progress/player_state.h"
#include "game/vehicles/player.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Vector3;
using qt::BBKey;
using qt::GameApp;

// The tile after the start is turned across the road, so the player's car waits at the
// start until the test moves it.
const char* const kGateBoard = R"({
    "lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P"],
    "gate": true
})";
const char* const kNextBoard = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

// One frame at the headless frame time.
constexpr float kFrame = 1.0f / 30.0f;

class LevelGateTest : public LevelWorldTest {
  protected:
    void SetUp() override {
        LevelWorldTest::SetUp();
        UseLevelFiles({kGateBoard, kNextBoard, kNextBoard});
        EnterAndPlay(1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // gate without a null check of their own.
        ASSERT_NE(Gate(), nullptr);
    }

    // Looked up on each call and dereferenced unchecked: Gate() and PlaceRear() go through here,
    // so they too need an active level in the scene.
    static qt::GameLevel& Level() { return *GameApp::GameScene().m_ActiveLevel; }
    static qt::LevelGate* Gate() { return Level().m_LevelGate.get(); }
    static qt::Player& Car() { return *GameApp::GameScene().m_Player; }
    // Null once a test has destroyed the animator; DoorSpeed() and DoorTime() must not be called
    // until it is back.
    static platform::Animator* Door() {
        return Gate()->gameObject().GetComponent<platform::Animator>();
    }
    static platform::BoxCollider* GateBox() {
        return Gate()->gameObject().GetComponent<platform::BoxCollider>();
    }

    // A restart of the level, which re-arms the gate; the car then stands where the test
    // puts it.
    void RestartLevel() {
        GameApp::GameScene().Restart();
        // Set after the restart, so that nothing the restart writes can replace it before the next
        // frame runs.
        Car().GetBBValue<qt::BBValue_Bool>(BBKey::Stop).value = true;
    }
    // Moves the player's car along the road so that its rear is `lines` past the level's
    // begin line.
    static void PlaceRear(float lines) {
        platform::Transform& car = Car().transform();
        const float rear = car.gameObject().GetComponent<platform::BoxCollider>()->bounds().min().z;
        Vector3 position = car.position();
        position.z += static_cast<float>(Level().m_BeginLine) + lines - rear;
        car.set_position(position);
    }

    static float DoorSpeed() { return Door()->GetFloat("Speed"); }
    // 0 is the start of the opening and 1 its end; as closing plays the same state backward, the
    // value falls again while the door shuts.
    static float DoorTime() { return Door()->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    static bool Armed() { return Key(*Gate(), BBKey::LevelGateActive); }
    static bool Passable() { return !GateBox()->enabled(); }
    // Degrees between the door's pose and its open pose.
    static float DoorFromOpen() {
        // The open pose is a turn of -80 degrees about z, so a closed door reads about 80 here and
        // an open one about 0.
        const platform::Transform* door = Gate()->transform().Find("Door");
        return platform::Quaternion::Angle(door->localRotation(),
                                           platform::Quaternion::Euler(0.0f, 0.0f, -80.0f));
    }
};

TEST_F(LevelGateTest, OpensWhenActiveStaysOpenAndClosesOnceTheCarIsTwoLinesIn) {
    RestartLevel();
    Frame();
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(Passable()) << "the collider goes as soon as the door starts to open";
    EXPECT_FLOAT_EQ(DoorSpeed(), 1.0f);
    EXPECT_TRUE(Door()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_LT(DoorTime(), 0.1f);

    Seconds(0.7f);
    EXPECT_GE(DoorTime(), 1.0f);
    EXPECT_LT(DoorFromOpen(), 0.5f) << "the door is drawn open";
    const platform::Transform* hinge = Gate()->transform().Find("Door");
    EXPECT_GT(Gate()->transform().Find("Door/Bar")->position().y, hinge->position().y + 0.3f)
        << "the boom swings up";

    // However long the car waits at the start, the door stays open.
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(DoorSpeed(), 1.0f);
    EXPECT_TRUE(Passable());
    // A rear exactly on the begin line + 2 is not past it.
    PlaceRear(2.0f);
    // Several frames, so that a gate that took "on the line" for "past it" would have time to
    // react.
    Frame(3);
    EXPECT_FLOAT_EQ(DoorSpeed(), 1.0f);

    // One frame is enough here: after the ten seconds above, the car's position is all that still
    // holds the door open.
    PlaceRear(2.05f);
    Frame();
    EXPECT_FLOAT_EQ(DoorSpeed(), -1.0f) << "the opening runs backward";
    EXPECT_TRUE(Passable()) << "the door keeps its collider off while it swings shut";
    EXPECT_TRUE(Armed());

    Seconds(0.7f);
    // The collider comes back and the active key drops only at the end of the swing; right after
    // the turn, above, both still had their old values.
    EXPECT_FALSE(Passable());
    EXPECT_FALSE(Armed());
    EXPECT_GT(DoorFromOpen(), 79.5f) << "the door is drawn closed";
    // Closed for good until the next restart.
    Seconds(5.0f);
    EXPECT_FALSE(Passable());
    EXPECT_FALSE(Armed());
    EXPECT_FLOAT_EQ(DoorSpeed(), -1.0f);
}

TEST_F(LevelGateTest, ThePlayersCarDrivesThroughTheOpenGateWhichClosesBehindIt) {
    // No RestartLevel here, so Stop is not set by the test and the car drives by itself once the
    // tile across the road is turned.
    TapCell(2, Level().m_BeginLine + 1);
    Seconds(5.0f);
    EXPECT_FALSE(GameApp::PlayerState().m_Crash);
    // The whole car is through: its rear lies beyond the far side of the gate's box.
    EXPECT_GT(Car().gameObject().GetComponent<platform::BoxCollider>()->bounds().min().z,
              GateBox()->bounds().max().z);
    EXPECT_FALSE(Passable());
    EXPECT_FALSE(Armed());
}

TEST_F(LevelGateTest, StaysOpenThreeSecondsAfterOpeningEvenIfTheCarPassedLongBefore) {
    RestartLevel();
    PlaceRear(3.0f);
    int frames = 0;
    // The limit of 60 frames, 2 s of game time, turns a door that does not open into a failed
    // assertion instead of an endless loop.
    while (DoorTime() < 1.0f && frames < 60) {
        Frame();
        ++frames;
    }
    ASSERT_GE(DoorTime(), 1.0f);
    Frame();  // the door counts as open from this frame's game time on
    const float openedAt = platform::Time::time();
    // Ends two frames short of the full duration, because game time moves in whole frames and a
    // check right at the limit could fall on either side of it. The last pass leaves the clock at
    // most one frame short of the limit, and the three frames below then carry it safely across.
    while (platform::Time::time() < openedAt + qt::GameDefine::LevelGateDuration - 2 * kFrame) {
        Frame();
        ASSERT_FLOAT_EQ(DoorSpeed(), 1.0f) << platform::Time::time() - openedAt;
    }
    Frame(3);
    EXPECT_FLOAT_EQ(DoorSpeed(), -1.0f);
}

TEST_F(LevelGateTest, ARestartWhileClosingOpensTheDoorAgainFromTheStart) {
    RestartLevel();
    PlaceRear(3.0f);
    // Time for the opening, the full wait and 0.2 s of the closing, so the restart hits the door
    // in mid-swing. The assertions below confirm that before the restart is tried.
    Seconds(0.7f + qt::GameDefine::LevelGateDuration + 0.2f);
    ASSERT_FLOAT_EQ(DoorSpeed(), -1.0f);
    ASSERT_GT(DoorTime(), 0.0f);
    ASSERT_LT(DoorTime(), 1.0f);

    RestartLevel();
    Frame();
    EXPECT_FLOAT_EQ(DoorSpeed(), 1.0f);
    EXPECT_LT(DoorTime(), 0.1f) << "the opening starts over, not where the closing was";
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(Passable());
    Seconds(0.7f);
    EXPECT_GE(DoorTime(), 1.0f);
    EXPECT_FLOAT_EQ(DoorSpeed(), 1.0f) << "the car is back at the start: the door stays open";
}

TEST_F(LevelGateTest, AGateWithoutAnimatorOrColliderStillLetsTheCarThrough) {
    struct Case {
        const char* name;
        bool removeAnimator;
        bool removeCollider;
        bool armedAtTheEnd;  // still in its cycle
    };
    const Case cases[] = {
        // Without an animator the door never counts as open: it stays passable for good.
        {"no animator", true, false, true},
        {"no collider", false, true, false},
    };
    // The cases share one gate, so each has to put back the part it removed before the next one
    // starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeAnimator) {
            platform::DestroyImmediate(Door());
        }
        if (c.removeCollider) {
            platform::DestroyImmediate(GateBox());
        }
        // Restarting after the removal makes the gate go through its whole cycle without the part.
        RestartLevel();
        PlaceRear(3.0f);
        Seconds(0.7f + qt::GameDefine::LevelGateDuration + 1.0f);
        EXPECT_EQ(Armed(), c.armedAtTheEnd);
        // Passable() dereferences the collider, which the second case has removed.
        if (GateBox() != nullptr) {
            EXPECT_TRUE(Passable());
        }
        // Put the part back for the next case, as a fresh gate would have it.
        if (c.removeAnimator) {
            // The state and its speed parameter carry the names that the gate's own animator
            // answers to in the first test.
            Gate()->gameObject().AddComponent<platform::Animator>().AddState(
                {"Open", 0.6f, 1.0f, "Speed", false});
        }
        if (c.removeCollider) {
            Gate()->gameObject().AddComponent<platform::BoxCollider>();
        }
    }
}

TEST_F(LevelGateTest, TheDoorMayCloseOnlyOnceThePlayersRearIsPastTheBeginLinePlusTwo) {
    // Asked directly, with no frames run in between, so only the car's position decides the answer
    // and not the door's timing.
    qt::LevelGateNode node;
    struct Case {
        const char* name;
        float rear;  // lines past the begin line
        bool closes;
    };
    const Case cases[] = {
        {"at the start", 0.3f, false},     {"rear short of the line", 1.9f, false},
        {"rear on the line", 2.0f, false}, {"rear past the line", 2.01f, true},
        {"far inside", 4.0f, true},
    };
    for (const Case& c : cases) {
        PlaceRear(c.rear);
        EXPECT_EQ(node.EnableCloseTheDoor(), c.closes) << c.name;
    }

    qt::GameScene& scene = GameApp::GameScene();
    PlaceRear(3.0f);
    // With everything in place the answer is true, so each false below comes from the one thing
    // taken away.
    ASSERT_TRUE(node.EnableCloseTheDoor());
    qt::GameLevel* active = scene.m_ActiveLevel;
    scene.m_ActiveLevel = nullptr;
    EXPECT_FALSE(node.EnableCloseTheDoor()) << "no active level";
    scene.m_ActiveLevel = active;
    // This reference keeps the car at hand while the scene's own is empty; it must go back before
    // Car() is used again below.
    const platform::Ref<qt::Player> player = scene.m_Player;
    scene.m_Player.reset();
    EXPECT_FALSE(node.EnableCloseTheDoor()) << "no player's car";
    scene.m_Player = player;
    // Comes last because the test does not put the box back.
    platform::DestroyImmediate(Car().gameObject().GetComponent<platform::BoxCollider>());
    EXPECT_FALSE(node.EnableCloseTheDoor()) << "a car without its box";
}

}  // namespace
