#include <gtest/gtest.h>

#include "game/actors/block_press_node.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "tile_fixture.h"

namespace tiles_testing {
namespace {

using qt::BBKey;
using qt::BlockPressNode;
using qt::GameDefine;

class RoadPressTest : public TileTest {
  protected:
    static qt::AudioMgr& Audio() { return *qt::AudioMgr::Instance; }
    static qt::TweenPath& Path(qt::Road& road) { return *road.GetTweenPath(); }

    // Frames until the tile is no longer busy; the count, or -1 after `limit` frames.
    int FramesUntilFree(qt::Road& road, int limit = 100) {
        for (int frames = 1; frames <= limit; ++frames) {
            Frame();
            if (!Key(road, BBKey::Busy)) {
                return frames;
            }
        }
        return -1;
    }
};

TEST_F(RoadPressTest, APressSinksHoldsHalfASecondRisesThenRenewsThePathWithASound) {
    qt::Road& road = MakeRoad({2.5f, 0.0f, 6.5f});
    ASSERT_EQ(Path(road).m_EntryEdge, 3);
    ASSERT_EQ(Path(road).m_ExitEdge, 1);
    Tap(road);
    Frame();
    const float tapTime = Now();
    // The frame of the tap: busy, the request taken, already at the bottom.
    EXPECT_TRUE(Key(road, BBKey::Busy));
    EXPECT_FALSE(Key(road, BBKey::Press));
    EXPECT_FLOAT_EQ(Height(road), BlockPressNode::PressDepth);

    // The bottom is seen to be reached on the next frame; the hold counts from there.
    Frame();
    const float bottomTime = Now();
    float riseStart = -1.0f;
    float previousHeight = Height(road);
    while (Key(road, BBKey::Busy) && Now() - tapTime < 2.0f) {
        Frame();
        if (riseStart < 0.0f && Height(road) > BlockPressNode::PressDepth) {
            riseStart = Now();
        }
        EXPECT_GE(Height(road), previousHeight);  // it never sinks again on its way up
        previousHeight = Height(road);
        if (Key(road, BBKey::Busy)) {
            // Turned long ago, yet the road keeps its old ends until the tile is up again.
            EXPECT_EQ(Path(road).m_EntryEdge, 3);
            EXPECT_EQ(Path(road).m_ExitEdge, 1);
            EXPECT_EQ(Audio().PooledSource(GameDefine::RoadUpSound), nullptr);
        }
    }
    ASSERT_GT(riseStart, 0.0f);
    // The rise starts once more than half a second has passed at the bottom.
    EXPECT_GT(riseStart - bottomTime, BlockPressNode::HoldTime);
    EXPECT_LE(riseStart - bottomTime, BlockPressNode::HoldTime + 1.5f * kFrameTime);
    // Up again after the 0.2 s rise, a little over 0.7 s after the tap.
    EXPECT_FALSE(Key(road, BBKey::Busy));
    EXPECT_FLOAT_EQ(Height(road), 0.0f);
    EXPECT_GE(Now() - tapTime, 0.7f);
    EXPECT_LE(Now() - tapTime, 0.7f + 3.5f * kFrameTime);
    EXPECT_EQ(Path(road).m_EntryEdge, 4);
    EXPECT_EQ(Path(road).m_ExitEdge, 2);
    EXPECT_TRUE(Audio().IsPlaying(GameDefine::RoadUpSound));
    // The renewed samples run across the turned tile, from -x to +x.
    EXPECT_NEAR(Path(road).m_SamplePoints.front().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Path(road).m_SamplePoints.back().x, 3.0f, 1e-4f);
}

TEST_F(RoadPressTest, ATileWithoutAPathTurnsAndPressesSilently) {
    qt::Road& road = MakeRoad({0.5f, 0.0f, 0.5f}, 0.0f, false);
    Tap(road);
    EXPECT_GT(FramesUntilFree(road), 0);
    EXPECT_NEAR(Yaw(road), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Height(road), 0.0f);
    EXPECT_EQ(Audio().PooledSource(GameDefine::RoadUpSound), nullptr);
}

TEST_F(RoadPressTest, APressDuringTheHoldSinksAgainAndHoldsAFreshHalfSecond) {
    qt::Road& road = MakeRoad({1.5f, 0.0f, 6.5f});
    Tap(road);
    Frame(12);  // the turn is over, the tile is still down
    ASSERT_TRUE(Key(road, BBKey::Busy));
    ASSERT_FALSE(Key(road, BBKey::Rotate));
    Tap(road);
    Frame();
    const float secondTap = Now();
    const int frames = FramesUntilFree(road);
    ASSERT_GT(frames, 0);
    EXPECT_GE(Now() - secondTap, 0.7f);
    // Two quarter turns, and the road renewed once, for both.
    EXPECT_NEAR(Yaw(road), 180.0f, 1e-3f);
    EXPECT_EQ(Path(road).m_EntryEdge, 1);
    EXPECT_EQ(Path(road).m_ExitEdge, 3);
}

TEST_F(RoadPressTest, APressDuringTheRiseHoldsAtTheHeightReachedThenRises) {
    qt::Road& road = MakeRoad({1.5f, 0.0f, 7.5f});
    Tap(road);
    Frame();
    // Run into the rise, two frames in.
    while (!(Height(road) > BlockPressNode::PressDepth)) {
        Frame();
    }
    Frame();
    const float caught = Height(road);
    ASSERT_GT(caught, BlockPressNode::PressDepth);
    ASSERT_LT(caught, 0.0f);
    // A second tap (the turn is long over) stops the rise where it is.
    Tap(road);
    Frame();
    const float held = Height(road);
    EXPECT_NEAR(held, caught, 1e-6f);
    const float holdStart = Now();
    // Only frames that end inside the hold: the one after it may already rise.
    while (Now() + kFrameTime - holdStart < BlockPressNode::HoldTime - 0.01f) {
        Frame();
        ASSERT_NEAR(Height(road), held, 1e-6f) << "held at " << Now() - holdStart;
        ASSERT_TRUE(Key(road, BBKey::Busy));
    }
    EXPECT_GT(FramesUntilFree(road), 0);
    EXPECT_FLOAT_EQ(Height(road), 0.0f);
    EXPECT_NEAR(Yaw(road), 180.0f, 1e-3f);
}

TEST_F(RoadPressTest, APoseResetLetsARunningPressFinishAndRenewTheRoad) {
    qt::Road& road = MakeRoad({3.5f, 0.0f, 2.5f});
    const Quaternion authored = road.transform().rotation();
    Tap(road);
    Frame();
    const float tapTime = Now();
    Frame(4);
    // A level restart mid-press: the recorded pose back, then the pose reset.
    road.transform().set_position({3.5f, 0.0f, 2.5f});
    road.transform().set_rotation(authored);
    road.UpdatePose();
    EXPECT_FALSE(Key(road, BBKey::Busy));
    // The press is not stopped: it ends at its usual time, at road level.
    int frames = 0;
    while (Audio().PooledSource(GameDefine::RoadUpSound) == nullptr && frames < 60) {
        Frame();
        ++frames;
        ASSERT_FLOAT_EQ(Height(road), 0.0f);
    }
    EXPECT_GE(Now() - tapTime, 0.7f);
    EXPECT_LE(Now() - tapTime, 0.7f + 3.5f * kFrameTime);
    EXPECT_FALSE(Key(road, BBKey::Busy));
    EXPECT_NEAR(YawGap(Yaw(road), 0.0f), 0.0f, 1e-3f);
    EXPECT_EQ(Path(road).m_EntryEdge, 3);
    EXPECT_EQ(Path(road).m_ExitEdge, 1);
}

}  // namespace
}  // namespace tiles_testing
