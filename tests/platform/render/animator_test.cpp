/*
 * Plays states on an Animator and a clip on an Animation, advances time with the fixture's Frame,
 * and reads back where playback stands. The expected numbers rest on a frame of 1/30 s, so 6
 * frames are 0.2 s. An Animator state reports its position as a fraction of its length, while a
 * clip's time is in seconds.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using platform::Animation;
using platform::Animator;

class AnimatorTest : public testing_support::EngineTest {
  protected:
    // Idle is added first and is the state reported before a call to Play. Open names "Speed" as
    // its parameter, so SetFloat("Speed", ...) sets its rate and direction.
    Animator& MakeGate() {
        auto& animator = platform::GameObject::Create("gate")->AddComponent<Animator>();
        animator.AddState({"Idle", 1.0f, 1.0f, "", true});
        animator.AddState({"Open", 0.5f, 1.0f, "Speed", false});
        return animator;
    }
};

TEST_F(AnimatorTest, NormalizedTimeRunsForwardAndBackWithTheSpeedParameter) {
    Animator& animator = MakeGate();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator.SetFloat("Speed", 1.0f);
    animator.Play("Open", 0, 0.0f);
    platform::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(0.0f, info.normalizedTime);
    EXPECT_FLOAT_EQ(0.5f, info.length);

    Frame(6);  // 0.2 s of a 0.5 s state
    EXPECT_NEAR(0.4f, animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-4f);
    // 16 frames make 0.533 s, past the state's 0.5 s.
    Frame(10);
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    animator.SetFloat("Speed", -1.0f);
    animator.Play("Open", 0, 1.0f);
    Frame(3);
    EXPECT_NEAR(0.8f, animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-4f);
    // The animator's own speed multiplies the parameter: 7 frames at -2 move 0.467 s back, or
    // 0.933 of the state, which takes 0.8 below zero. At -1 it would still stand near 0.33.
    animator.set_speed(2.0f);
    Frame(7);
    EXPECT_LE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, UnknownStatesAndLayersChangeNothing) {
    Animator& animator = MakeGate();
    // Leaving Idle first lets the later check notice if Play("Idle", 3) wrongly acted on layer 0.
    animator.Play("Open");
    testing_support::LogCapture log;
    animator.Play("Close");
    animator.Play("Idle", 3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"Close\""));
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(1).IsName("Open"));
    EXPECT_FLOAT_EQ(0.0f, animator.GetFloat("Never"));
}

TEST_F(AnimatorTest, AnimationClipStopsAtItsEndEitherWay) {
    auto& animation = platform::GameObject::Create("switch")->AddComponent<Animation>();
    animation.AddClip("open", 0.5f);
    animation.Stop();
    animation["open"].time = 0.0f;
    animation["open"].speed = 1.0f;
    EXPECT_TRUE(animation.Play("open"));
    Frame(6);
    EXPECT_TRUE(animation.IsPlaying("open"));
    EXPECT_NEAR(0.2f, animation["open"].time, 1e-4f);
    // The clip would reach 0.533 s, so time is held at exactly 0.5 and playing ends.
    Frame(10);
    EXPECT_FALSE(animation.IsPlaying("open"));
    EXPECT_FLOAT_EQ(0.5f, animation["open"].time);

    // The lever goes back: from the clip's end at speed -1.
    animation["open"].time = animation["open"].length;
    animation["open"].speed = -1.0f;
    // Play starts from the time already set; a rewind to 0 would leave a backward clip nothing to
    // run.
    animation.Play("open");
    Frame(3);
    EXPECT_NEAR(0.4f, animation["open"].time, 1e-4f);
    Frame(20);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(0.0f, animation["open"].time);

    EXPECT_FALSE(animation.Play("close"));
    animation["close"].time = 3.0f;  // a stand-in: no clip appears
    EXPECT_EQ(1, animation.GetClipCount());
}

}  // namespace
