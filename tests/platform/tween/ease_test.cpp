/*
 * Checks the easing functions and animation curves as plain calculations, with no engine or frames
 * involved. The eases are first compared with known points, one parameterised test for each, and
 * then walked as a whole for the rules they share: start, end, pinning and the round trip through
 * their names. The curve tests evaluate between keys, on both sides of them and after unsorted
 * insertion.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace platform {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// The progress becomes a whole percentage because a test name may not contain a decimal point:
// 0.25 gives the suffix "_at_25". Names must be unique within the suite, so two points of one ease
// have to differ in their whole percent.
std::string PrintEaseCase(const testing::TestParamInfo<EaseCase>& info) {
    return std::string(EaseName(info.param.ease)) + "_at_" +
           std::to_string(static_cast<int>(info.param.t * 100));
}

class EaseValueTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesItsCurveAtAKnownPoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValueTest,
    testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{kDefaultEase, 0.5f, 0.75f},  // OutQuad
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.25f, 0.015625f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
        EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
        EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f}, EaseCase{Ease::InElastic, 0.9f, -0.25f},
        EaseCase{Ease::OutElastic, 0.1f, 1.25f}, EaseCase{Ease::InOutElastic, 0.5f, 0.5f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
        EaseCase{Ease::Flash, 0.2f, 1.0f},  // first stroke reaches the end
        EaseCase{Ease::Flash, 0.3f, 0.5f},  // and is on its way back
        EaseCase{Ease::Flash, 0.4f, 0.0f}),
    PrintEaseCase);

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndIsNamed) {
    // Walks the enum by number, which relies on its values having no gaps and on InOutFlash being
    // the last. An ease added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease ease = static_cast<Ease>(i);
        const std::string_view name = EaseName(ease);
        SCOPED_TRACE(std::string(name));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(EaseFromName(name), ease);
        // Equality is exact at both ends, with no tolerance, so that an eased value can land
        // precisely on its target.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << "progress past the end is pinned";
    }
    EXPECT_EQ(EaseFromName("outQuad"), std::nullopt) << "names are case sensitive";
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

TEST(EaseTest, OvershootWidensTheBackEases) {
    // A larger overshoot dips further below zero. InBack is t * t * ((s + 1) * t - s), so at 0.3
    // an overshoot of 3 gives 0.09 * (1.2 - 3) = -0.162, against about -0.08 for the default.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3.0f), EaseValue(Ease::InBack, 0.3f));
    // With no overshoot the same formula shrinks to t cubed, here 0.027, which is InCubic.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.3f, 0.0f), EaseValue(Ease::InCubic, 0.3f), 1e-6f);
}

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    using Interpolation = AnimationCurve::Interpolation;
    // The second segment falls from 1 at 0.5 to 0 at 1, so time 0.75 is halfway down it and gives
    // 0.5.
    const AnimationCurve bump({{0, 0}, {0.5f, 1}, {1, 0}}, Interpolation::Linear);
    // Keys are time, value, incoming tangent and outgoing tangent. The S at 0.25 is 3 * 0.0625 - 2
    // * 0.015625 = 0.15625. Tangents are slopes per unit of time, so 0.5 over a span of 2 makes a
    // straight line from 0 to 1, which reads 0.25 at time 0.5.
    const CurveCase cases[] = {
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"one key", AnimationCurve({{0.3f, 2.0f}}), 0.9f, 2.0f},
        {"linear", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"flat tangents make an S", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"S midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"slope tangents make a line",
         AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}, Interpolation::Hermite), 0.25f, 0.25f},
        {"tangents scale with the span",
         AnimationCurve({{0, 0, 0, 0.5f}, {2, 1, 0.5f, 0}}, Interpolation::Hermite), 0.5f, 0.25f},
        {"middle key", bump, 0.75f, 0.5f},
        {"before the first key", AnimationCurve::Linear(1, 3, 2, 5), 0.0f, 3.0f},
        {"after the last key", AnimationCurve::Linear(1, 3, 2, 5), 9.0f, 5.0f},
    };
    // Times outside the keys give the nearest key's value rather than extending the line:
    // Linear(1, 3, 2, 5) stays at 3 for time 0 and at 5 for time 9.
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.name;
    }
}

TEST(AnimationCurveTest, KeysAddedOutOfOrderAreSorted) {
    AnimationCurve curve;
    curve.set_interpolation(AnimationCurve::Interpolation::Linear);
    curve.AddKey(1, 10);
    // The returned index is the key's place after sorting, so a key at 0 goes in front of the one
    // at 1.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 2), 1);
    ASSERT_EQ(curve.length(), 3);
    // Halfway between neighbouring keys the result is their average: (0 + 2) / 2 = 1 here and (2 +
    // 10) / 2 = 6 below. Unsorted keys would pair the wrong neighbours.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 6.0f);
}

}  // namespace
}  // namespace platform
