// The settings-driven interface tweens on a bare engine: their target, loops,
// ease or curve, start values and restarts on enabling.
#include <gtest/gtest.h>

#include "game/ui/tween_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "testing/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class TweenBehaviourTest : public testing_support::EngineTest {
  protected:
    // Puts the tween on a fresh object per call, so a test can make several without them driving
    // the same transform. T needs m_From and m_To; the other settings keep their construction
    // values until the test changes them.
    template <class T>
    T& Make(Vector3 from, Vector3 to) {
        GameObject* object = GameObject::Create("Tweened");
        T& tween = object->AddComponent<T>();
        tween.m_From = from;
        tween.m_To = to;
        return tween;
    }
};

TEST_F(TweenBehaviourTest, WithTheConstructionValuesItLoopsForEverOnItsOwnObject) {
    auto& tween = Make<qt::TweenPosition>({0, 0, 0}, {10, 0, 0});
    int completions = 0;
    tween.m_Complete.AddListener([&] { ++completions; });
    tween.StartTween();
    // The test never set a target, so starting the tween is what filled in its own transform.
    EXPECT_EQ(tween.m_Target.get(), &tween.transform());
    Seconds(0.5f);
    // Eased out quadratically: three quarters of the way at half the second.
    EXPECT_NEAR(tween.transform().position().x, 7.5f, 0.3f);
    // Now 1.1 s in, a tenth into the second loop: the ease gives 1 - 0.9 * 0.9 = 0.19, or x = 1.9.
    Seconds(0.6f);
    // The loop restarts from the start value.
    EXPECT_LT(tween.transform().position().x, 3.0f);
    // Several one-second loops have ended by now without raising m_Complete, which an endless
    // tween does not do at loop ends.
    Seconds(5.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.lastTween().IsPlaying());
}

TEST_F(TweenBehaviourTest, ACurveWithKeysTakesPrecedenceOverTheEaseAndAnEmptyOneDoesNot) {
    struct Case {
        bool keys;
        float expectedAtHalf;
    };
    for (const Case& c : {Case{true, 5.0f}, Case{false, 7.5f}}) {
        auto& tween = Make<qt::TweenPosition>({0, 0, 0}, {10, 0, 0});
        tween.m_Loop = 1;
        if (c.keys) {
            // A linear curve gives 5 at half time, whereas the ease gives 7.5, so the position
            // tells which of them was used.
            tween.m_Curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
        }
        tween.StartTween();
        Seconds(0.5f);
        EXPECT_NEAR(tween.transform().position().x, c.expectedAtHalf, 0.3f) << c.keys;
    }
}

TEST_F(TweenBehaviourTest, ScaleSnapsToItsStartAndRaisesCompleteAfterItsLastLoop) {
    auto& tween = Make<qt::TweenScale>({2, 2, 2}, {1, 1, 1});
    // A scale unlike both ends, so the 2 read right after StartTween can only have come from the
    // snap, which does not wait for the delay.
    tween.transform().set_localScale({5, 5, 5});
    tween.m_Loop = 2;
    tween.m_Duration = 0.25f;
    tween.m_Delay = 0.1f;
    int completions = 0;
    tween.m_Complete.AddListener([&] { ++completions; });
    tween.StartTween();
    EXPECT_EQ(tween.transform().localScale().x, 2.0f);
    // The whole run takes 0.1 + 2 * 0.25 = 0.6 s. At 0.4 s the first loop is over but not the
    // second; at 0.7 s both are.
    Seconds(0.4f);
    EXPECT_EQ(completions, 0);
    Seconds(0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tween.transform().localScale().x, 1.0f);
}

TEST_F(TweenBehaviourTest, RotationTurnsTheShortWayInTheParentsSpace) {
    auto& tween = Make<qt::TweenRotation>({0, 0, 10}, {0, 0, 350});
    tween.m_WorldSpace = false;
    tween.m_Loop = 1;
    tween.m_Ease = platform::Ease::Linear;
    tween.StartTween();
    Seconds(0.5f);
    // From 10 down through 0 to 350: halfway is 0, not 180.
    const float z = tween.transform().localEulerAngles().z;
    // Rounding may leave the angle just below 0, which reads as just under 360, so both sides of
    // the wrap are accepted.
    EXPECT_TRUE(z < 1.0f || z > 359.0f) << z;
}

TEST_F(TweenBehaviourTest, AnAutoPlayingTweenStartsAgainFromItsStartWhenReEnabled) {
    auto& tween = Make<qt::TweenPosition>({1, 0, 0}, {9, 0, 0});
    tween.m_AutoPlay = true;
    // The component was already enabled when m_AutoPlay was set, so it takes a switch off and on
    // to start the tween.
    tween.gameObject().SetActive(false);
    tween.gameObject().SetActive(true);
    Seconds(0.9f);
    EXPECT_GT(tween.transform().position().x, 8.0f);
    tween.gameObject().SetActive(false);
    tween.gameObject().SetActive(true);
    // No frame runs in between: enabling itself must write the start value, or the position would
    // still be near 9.
    EXPECT_EQ(tween.transform().position().x, 1.0f);
}

}  // namespace
