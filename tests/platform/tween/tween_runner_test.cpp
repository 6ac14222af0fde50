/*
 * Starts tweens on a plain float, steps whole frames and compares the float, the completion count
 * and what the handle reports. Settings are chained on the handle before the first frame, because
 * a new tween does nothing until the runner's next update. Tests that loop over a table reset the
 * shared float and counter for each case. The last tests turn to the runner's storage: handles
 * that outlive their tween, and growth of the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_runner.h"
#include "platform/tween/tweens.h"
#include "testing/engine_fixture.h"

namespace platform {
namespace {

// Timing rules of the runner, seen through plain float tweens. Frames last 1/30 s.
class TweenTimingTest : public testing_support::EngineTest {
  protected:
    // Getter and setter work on the fixture's own field, so a test can change it while the tween
    // runs and see what the tween makes of it. The fixture must outlive the tween, as the lambdas
    // hold this.
    Tween TweenValue(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .OnComplete([this] { ++completions; });
    }

    float value = 0;
    int completions = 0;
};

TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    TweenValue(10, 1.0f);
    Frame(15);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10.
    EXPECT_NEAR(value, 7.5f, 0.01f);
}

TEST_F(TweenTimingTest, ReachesTheEndValueExactlyAndCompletesOnce) {
    // Neither 0.1 nor 0.3 is exact in binary, so interpolation could miss the end by a rounding
    // error. The equality check below requires the end value itself to be written.
    value = 0.1f;
    const Tween tween = TweenValue(0.3f, 0.5f).SetEase(Ease::InOutSine);
    Frame(10);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_GT(value, 0.1f);
    EXPECT_LT(value, 0.3f);
    // Sixteen frames in all, one past the 15 of the half second.
    Frame(6);
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    value = 7;
    Frame(5);
    EXPECT_EQ(value, 7) << "a finished tween writes nothing more";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayEnds) {
    const Tween tween = TweenValue(10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame(6);
    EXPECT_TRUE(tween.IsPlaying()) << "a tween in its delay counts as playing";
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    EXPECT_EQ(value, 0.0f);
    value = 4;  // moved by someone else before the tween starts
    // The delay takes 15 frames and 21 have now run, so about 0.2 s of the tween has passed and
    // the value is near 4 + 6 * 0.2 = 5.2.
    Frame(15);
    ASSERT_GT(tween.Elapsed(), 0.0f);
    // Uses the tween's own elapsed time, so the check holds whichever frame the delay ends in. It
    // equals the progress because the tween is linear and lasts one second.
    EXPECT_NEAR(value, 4 + 6 * tween.Elapsed(), 1e-4f);
}

TEST_F(TweenTimingTest, ZeroLengthTweenLandsInItsFirstFrame) {
    value = 3;
    const Tween tween = TweenValue(-0.2f, 0);
    EXPECT_TRUE(tween.IsPlaying()) << "until the next tween update";
    EXPECT_EQ(value, 3);
    Frame();
    EXPECT_EQ(value, -0.2f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(completions, 1);
}

// Starts a zero-length tween in its first update and watches it from later updates, the
// way a behaviour node polls its tween.
class ZeroLengthStarter final : public Component {
  public:
    void Update() override {
        // An empty handle means nothing has been started yet, so the first update starts the tween
        // and the second one records the outcome. The flag keeps later updates from overwriting
        // that record.
        if (tween.empty()) {
            tween = Tweens::MoveY(transform(), -0.2f, 0);
            playingRightAfterStart = tween.IsPlaying();
        } else if (!reportedNextFrame) {
            reportedNextFrame = true;
            playingNextFrame = tween.IsPlaying();
            heightNextFrame = transform().position().y;
        }
    }

    Tween tween;
    bool playingRightAfterStart = false;
    bool reportedNextFrame = false;
    // Begins as the opposite of what the test expects, so a report that was never made cannot pass
    // for a good one.
    bool playingNextFrame = true;
    float heightNextFrame = 0;
};

TEST_F(TweenTimingTest, ZeroLengthTweenStartedInAnUpdateHasStoppedByTheNextUpdate) {
    GameObject* tile = GameObject::Create("Tile");
    auto& starter = tile->AddComponent<ZeroLengthStarter>();
    // One frame for the update that starts the tween and one for the update that reports on it.
    Frame(2);
    EXPECT_TRUE(starter.playingRightAfterStart);
    ASSERT_TRUE(starter.reportedNextFrame);
    EXPECT_FALSE(starter.playingNextFrame);
    EXPECT_EQ(starter.heightNextFrame, -0.2f);
}

struct StopCase {
    const char* name;
    bool complete;  // Kill(complete) or Complete(withCallbacks)
    bool useKill;
    float delay;
    // NAN equals nothing, itself included, so the test recognises it with isnan instead of
    // comparing.
    float expectedValue;  // NAN: left where it was
    int expectedCompletions;
};

TEST_F(TweenTimingTest, KillLeavesTheValueCompleteJumpsToTheEnd) {
    // Five frames are 1/6 s, so an undelayed tween has reached about 1.67 when it is stopped,
    // while a delay of 5 s has not ended. Completing from within the delay still jumps to 10.
    const StopCase cases[] = {
        {"kill", false, true, 0, NAN, 0},
        {"kill completing", true, true, 0, 10, 1},
        {"complete", true, false, 0, 10, 1},
        {"complete without callbacks", false, false, 0, 10, 0},
        {"complete while in the delay", true, false, 5, 10, 1},
        {"kill while in the delay", false, true, 5, NAN, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        completions = 0;
        const Tween tween = TweenValue(10, 1.0f).SetEase(Ease::Linear).SetDelay(c.delay);
        Frame(5);
        // Where the tween had got to, read instead of calculated, so a kill can be checked for
        // leaving exactly this value.
        const float before = value;
        if (c.useKill) {
            tween.Kill(c.complete);
        } else {
            tween.Complete(c.complete);
        }
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(value, std::isnan(c.expectedValue) ? before : c.expectedValue);
        EXPECT_EQ(completions, c.expectedCompletions);
        // Without a delay this covers the rest of the tween, so one that was still alive would
        // move the value or complete a second time.
        Frame(40);
        EXPECT_EQ(value, std::isnan(c.expectedValue) ? before : c.expectedValue);
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float atSecondLoop;  // 0.2 of the way into the second loop
    float atEnd;         // NAN: never ends
};

TEST_F(TweenTimingTest, LoopsRepeatByTheirType) {
    // A loop lasts 0.5 s and 0.6 s have passed, so the second loop is 0.2 done. Restart is at 2,
    // yoyo is on its way back at 10 - 2 = 8, and incremental adds to the first loop's end for 10 +
    // 2 = 12. Three incremental loops end at 30.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 3, 2, 10},
        {"yoyo, odd loop count ends at the end", LoopType::Yoyo, 3, 8, 10},
        {"yoyo, even loop count ends at the start", LoopType::Yoyo, 2, 8, 0},
        {"incremental", LoopType::Incremental, 3, 12, 30},
        {"restart for ever", LoopType::Restart, -1, 2, NAN},
        {"yoyo for ever", LoopType::Yoyo, -1, 8, NAN},
        {"incremental for ever", LoopType::Incremental, -1, 12, NAN},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        completions = 0;
        const Tween tween = TweenValue(10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Frame(18);  // 0.6 s
        EXPECT_EQ(tween.CompletedLoops(), 1);
        EXPECT_NEAR(value, c.atSecondLoop, 1e-3f);
        // 78 frames are 2.6 s, beyond the 1.5 s of three loops.
        Frame(60);
        if (std::isnan(c.atEnd)) {
            EXPECT_TRUE(tween.IsPlaying());
            EXPECT_EQ(completions, 0);
            // An endless tween would go on writing the shared value during the next case, so it
            // has to be stopped here.
            tween.Kill();
        } else {
            EXPECT_FALSE(tween.IsActive());
            EXPECT_EQ(value, c.atEnd);
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST_F(TweenTimingTest, CompletingAnEndlessLoopEndsItsCurrentLoop) {
    const Tween tween =
        TweenValue(10, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Frame(18);
    tween.Complete();
    // The tween was in its second loop, which runs from 10 to 20. An endless tween has no last
    // loop to jump to, so the end of the current one counts.
    EXPECT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, SnappingWritesWholeNumbers) {
    TweenValue(10, 1.0f).SetSnapping().SetEase(Ease::Linear);
    std::vector<float> seen;
    // Two frames more than the second needs, so the last sample is the end value.
    for (int i = 0; i < 32; ++i) {
        Frame();
        seen.push_back(value);
        EXPECT_EQ(value, std::round(value)) << "frame " << i;
    }
    EXPECT_EQ(seen[4], 2);  // 5/30 of the way: 1.67 rounds up
    EXPECT_EQ(seen.back(), 10);
}

TEST_F(TweenTimingTest, UnscaledTweensRunWhileTimeIsStopped) {
    float unscaled = 0;
    // The time scale is global, so it is set back to 1 below, which also lets the scaled tween run
    // on.
    Time::set_timeScale(0);
    const Tween scaledTween = TweenValue(10, 0.5f);
    const Tween unscaledTween =
        Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10, 0.5f)
            .SetUpdate(true);
    Frame(20);
    EXPECT_EQ(unscaled, 10);
    EXPECT_FALSE(unscaledTween.IsActive());
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(scaledTween.IsPlaying());
    EXPECT_EQ(scaledTween.Elapsed(), 0);
    Time::set_timeScale(1);
    // The scaled tween had not advanced at all, so it needs its full 15 frames from here.
    Frame(20);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTimingTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 2;
    TweenValue(3, 0.2f).SetRelative();
    value = 4;  // read when the tween starts, not when it is made
    Frame(10);
    // The offset is added to the start as read: 4 + 3 = 7. Using the value at creation would give
    // 5.
    EXPECT_EQ(value, 7);
}

TEST_F(TweenTimingTest, CurveEaseReplacesTheNamedEase) {
    TweenValue(10, 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    Frame(15);
    // The S curve is at 0.5 by half time, where the default ease would already give 7.5, so this
    // tells the two apart.
    EXPECT_NEAR(value, 5, 0.01f);
    float other = 0;
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10, 1.0f)
        .SetEase(AnimationCurve());  // no keys: keeps the default ease
    Frame(15);
    EXPECT_NEAR(other, 7.5f, 0.01f);
}

TEST_F(TweenTimingTest, PausedTweenHoldsUntilPlayed) {
    const Tween tween = TweenValue(10, 0.5f).SetEase(Ease::Linear);
    Frame(3);
    tween.Pause();
    const float held = value;
    // Twice the tween's whole length, so one that was only slowed would have moved. The paused
    // tween stays active but no longer counts as playing.
    Frame(30);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(value, held);
    tween.Play();
    // Three frames ran before the pause, so 15 more are enough for the full half second.
    Frame(15);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTimingTest, CallbackMayStartTheNextTweenWhichWaitsForTheNextFrame) {
    // A pulse: up, and from the completion back down.
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 0.2f)
        .OnComplete([this] {
            ++completions;
            TweenValue(0, 0.2f);
        });
    int frames = 0;
    // The frame limit turns a tween that never completes into a failed check instead of an endless
    // loop.
    while (completions == 0 && frames < 30) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1) << "the tween made in the callback has not moved yet";
    Frame();
    EXPECT_LT(value, 1);
    Frame(7);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTimingTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    const Tween first = TweenValue(1, 0);
    // The zero-length tween finishes in this frame, which frees its slot before the second tween
    // is made.
    Frame();
    const Tween second = TweenValue(5, 1.0f);
    EXPECT_NE(first, second);
    first.Kill();
    // Settings on a finished tween must be ignored. Had the delay of 3 s reached the second tween,
    // it would still be waiting after the 31 frames below.
    first.SetDelay(3).SetLoops(-1);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(Tween().IsActive()) << "an empty handle reaches nothing";
    Frame(31);
    EXPECT_EQ(value, 5);
}

TEST_F(TweenTimingTest, PoolGrowsWhenEveryTweenSlotIsTaken) {
    // Forty more than one chunk holds, so the tweens cannot fit without the pool growing.
    const int count = static_cast<int>(TweenRunner::kChunkSize) + 40;
    std::vector<float> values(count, 0);
    for (int i = 0; i < count; ++i) {
        // Each tween heads for its own index, so a mix-up between slots shows as a wrong number.
        // The vector is captured by reference and has to outlive the tweens.
        Tweens::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; },
                   static_cast<float>(i), 0.1f);
    }
    // Tweens count as active as soon as they are made, before any frame. The exact match also
    // requires that nothing else is tweening.
    EXPECT_EQ(TweenRunner::Get().ActiveCount(), count);
    EXPECT_GE(TweenRunner::Get().Capacity(), static_cast<std::uint32_t>(count));
    // One frame more than the three that 0.1 s takes; after it the runner must have given up all
    // the slots.
    Frame(4);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(values[i], static_cast<float>(i));
    }
    EXPECT_EQ(TweenRunner::Get().ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
