#include <gtest/gtest.h>

#include "game/actors/block_rotation_node.h"
#include "game/actors/props.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/road_state.h"
#include "tile_fixture.h"

namespace tiles_testing {
namespace {

using qt::BBKey;
using qt::BlockRotationNode;

class RoadTurnTest : public TileTest {};

TEST_F(RoadTurnTest, ATapTurnsAQuarterInAQuarterSecondWithAShrinkAndGrowPop) {
    qt::Road& road = MakeRoad({2.5f, 0.0f, 3.5f});
    const Vector3 rest(1.0f, 2.0f, 1.0f);
    road.transform().set_localScale(rest);
    Tap(road);
    Frame();
    // The frame of the tap: both requests raised and the turn started, nothing moved yet.
    const float tapTime = Now();
    EXPECT_FALSE(Key(road, BBKey::Touch));
    EXPECT_TRUE(Key(road, BBKey::Rotate));
    EXPECT_TRUE(qt::AudioMgr::Instance->IsPlaying(qt::GameDefine::RoadRotSound));
    EXPECT_NEAR(YawGap(Yaw(road), 0.0f), 0.0f, 1e-4f);

    const float dt = platform::Time::smoothDeltaTime();
    int frames = 0;
    while (Key(road, BBKey::Rotate) && frames < 30) {
        Frame();
        ++frames;
        const float turned = BlockRotationNode::RotVelocity * dt * static_cast<float>(frames);
        const float factor = BlockRotationNode::StartScale +
                             BlockRotationNode::ScaleVelocity * dt * static_cast<float>(frames);
        if (Key(road, BBKey::Rotate)) {
            EXPECT_NEAR(Yaw(road), turned, 1e-3f) << "frame " << frames;
            EXPECT_NEAR(road.transform().localScale().y, rest.y * factor, 1e-5f);
            EXPECT_NEAR(road.transform().localScale().x, rest.x * factor, 1e-5f);
            EXPECT_LT(factor, 1.0f);
        }
        // The tile turns about its cell's centre, so its middle stays put.
        EXPECT_NEAR((road.transform().position() - Vector3(2.5f, 0.0f, 3.5f)).x, 0.0f, 1e-5f);
        EXPECT_NEAR((road.transform().position() - Vector3(2.5f, 0.0f, 3.5f)).z, 0.0f, 1e-5f);
    }
    // It ends on the first frame at which a quarter second of turning has passed, exactly
    // on the quarter turn and back at its rest size.
    EXPECT_FALSE(Key(road, BBKey::Rotate));
    EXPECT_GE(Now() - tapTime, qt::GameDefine::RoadRotTime - 1e-5f);
    EXPECT_LT(Now() - tapTime - dt, qt::GameDefine::RoadRotTime);
    EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
    EXPECT_EQ(road.transform().localScale().x, rest.x);
    EXPECT_EQ(road.transform().localScale().y, rest.y);
    EXPECT_EQ(road.transform().localScale().z, rest.z);

    Frame(10);
    EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
    EXPECT_EQ(road.transform().localScale().y, rest.y);
}

TEST_F(RoadTurnTest, TheTurnTakesAQuarterSecondWhateverTheFrameTime) {
    struct Case {
        float frameTime;
        int frames;  // updates from the start of the turn to its end
    };
    // 0.25 s is 7.5 frames at 30 per second: the turn ends on the 8th.
    const Case cases[] = {{1.0f / 30.0f, 8}, {1.0f / 20.0f, 5}, {1.0f / 60.0f, 15}, {0.1f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        SetUp();  // a fresh game for each frame time
        // Let the smoothed frame time settle on the new frame time.
        for (int i = 0; i < 200; ++i) {
            engine.Step(c.frameTime);
        }
        qt::Road& road = MakeRoad({0.5f, 0.0f, 0.5f});
        Tap(road);
        engine.Step(c.frameTime);
        int frames = 0;
        while (Key(road, BBKey::Rotate) && frames < 100) {
            engine.Step(c.frameTime);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
        EXPECT_EQ(road.transform().localScale().x, 1.0f);
    }
}

TEST_F(RoadTurnTest, TapsDuringATurnAddNoSecondTurn) {
    qt::Road& road = MakeRoad({1.5f, 0.0f, 1.5f});
    Tap(road);
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        if (frame == 2 || frame == 4 || frame == 7) {
            Tap(road);
        }
    }
    EXPECT_FALSE(Key(road, BBKey::Rotate));
    EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
}

TEST_F(RoadTurnTest, ATapRightAfterATurnStartsTheNextTurnAtOnceWhileStillPressed) {
    qt::Road& road = MakeRoad({1.5f, 0.0f, 1.5f});
    Tap(road);
    Frame();
    while (Key(road, BBKey::Rotate)) {
        Frame();
    }
    ASSERT_TRUE(Key(road, BBKey::Busy));  // the press of the first tap still holds it down
    Tap(road);
    Frame();
    EXPECT_TRUE(Key(road, BBKey::Rotate));
    Frame();
    EXPECT_GT(Yaw(road), 90.0f);  // turning already on the next frame
    Frame(20);
    EXPECT_NEAR(Yaw(road), 180.0f, 1e-3f);
}

TEST_F(RoadTurnTest, ATurnFromThreeQuartersEndsAtAFullCircleAndTheNextStartsFromZero) {
    qt::Road& road = MakeRoad({3.5f, 0.0f, 0.5f}, 270.0f);
    Tap(road);
    Frame();
    int frames = 0;
    while (Key(road, BBKey::Rotate) && frames < 30) {
        Frame();
        ++frames;
    }
    // The yaw wraps to small values midway; the size ends the turn on time all the same.
    EXPECT_EQ(frames, 8);
    EXPECT_NEAR(YawGap(Yaw(road), 0.0f), 0.0f, 1e-3f);
    EXPECT_EQ(road.transform().localScale().x, 1.0f);

    Tap(road);
    Frame(12);
    EXPECT_FALSE(Key(road, BBKey::Rotate));
    EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
}

TEST_F(RoadTurnTest, APoseResetMidTurnLeavesTheResetPoseWithoutAnotherTurn) {
    qt::Road& road = MakeRoad({1.5f, 0.0f, 2.5f});
    const Quaternion authored = road.transform().rotation();
    Tap(road);
    Frame(4);
    ASSERT_LT(road.transform().localScale().x, 1.0f);
    // What a level restart does: the recorded pose back, then the pose reset.
    road.transform().set_position({1.5f, 0.0f, 2.5f});
    road.transform().set_rotation(authored);
    road.UpdatePose();
    EXPECT_EQ(road.transform().localScale().x, 1.0f);
    EXPECT_FALSE(Key(road, BBKey::Rotate));
    EXPECT_FALSE(Key(road, BBKey::Busy));
    EXPECT_EQ(road.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value,
              static_cast<int>(qt::RoadState::ElevatorRise));
    Frame(40);
    EXPECT_NEAR(YawGap(Yaw(road), 0.0f), 0.0f, 1e-3f);
    EXPECT_EQ(road.transform().localScale().x, 1.0f);
    EXPECT_NEAR(Height(road), 0.0f, 1e-6f);
}

TEST_F(RoadTurnTest, AStarTurnsWithItsTileAndEndsOverTheSpawnPoint) {
    qt::Road& road = MakeRoad({2.5f, 0.0f, 4.5f});
    GameObject* spot = GameObject::Create("Road_sp");
    spot->transform().SetParent(&road.transform(), false);
    spot->transform().set_localPosition({0.25f, 0.1f, -0.2f});
    qt::GameContext::GridSystem().Add(&road);  // again, now that it has a spawn point

    GameObject* star = GameObject::Create("Star");
    star->transform().set_position({2.4f, 0.3f, 4.6f});  // not quite on the spot
    qt::Props& props = star->AddComponent<qt::Props>();
    Assemble(props);
    qt::GameContext::GridSystem().GetGrid(road.transform().position())->m_Props = &props;

    // The dispatcher hands the tile's tap to the star on its slot.
    Tap(road);
    Tap(props);
    Frame();
    // Snapped over the spot at once (and pressed down with the tile).
    EXPECT_NEAR(star->transform().position().x, spot->transform().position().x, 1e-5f);
    EXPECT_NEAR(star->transform().position().z, spot->transform().position().z, 1e-5f);
    const Vector3 centre(2.5f, 0.0f, 4.5f);
    const auto flatDistance = [&centre](Vector3 point) {
        return Vector3(point.x - centre.x, 0.0f, point.z - centre.z).magnitude();
    };
    const float radius = flatDistance(star->transform().position());
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        // Mid-turn it circles the cell's centre (the spot moves in and out with the pop).
        EXPECT_NEAR(flatDistance(star->transform().position()), radius, 1e-4f);
    }
    Frame(40);
    EXPECT_NEAR(Yaw(props), 90.0f, 1e-3f);
    EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
    EXPECT_NEAR(star->transform().position().x, spot->transform().position().x, 1e-4f);
    EXPECT_NEAR(star->transform().position().z, spot->transform().position().z, 1e-4f);
    EXPECT_NEAR(Height(props), 0.0f, 1e-5f);  // pressed and risen with the tile, to road level
}

}  // namespace
}  // namespace tiles_testing
