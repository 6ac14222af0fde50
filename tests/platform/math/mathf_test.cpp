/*
 * Pins down the float helpers with fixed inputs: comparison with a tolerance, a noise field
 * sampled on a grid and at whole-number points, and rounding and angle arithmetic. The tests share
 * no state and need no set-up, so each can run alone.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(MathfTest, ApproximatelyIsRelativeAwayFromZeroAndTightNearIt) {
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool expected;
    };
    // At 1e6 neighbouring floats are 0.0625 apart, so a gap of 0.5 is eight steps and passes,
    // while 2.0 is 32 steps and fails. Next to zero the limit is strict: a gap of 8 * kTiny is
    // already too much.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000001f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // the tolerance grows with the values
        {1e6f, 1e6f + 2.0f, false},
        {-250.0f, -250.0001f, true},
        {-1.0f, 1.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {0.0f, 7 * kTiny, true},  // within eight of the smallest float of zero
        {0.0f, 8 * kTiny, false},
        {0.0f, 1e-7f, false},  // near zero there is no relative slack
        {1e-30f, 1.0000001e-30f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetric: " << c.b;
    }
}

TEST(MathfTest, PerlinNoiseStaysInRangeAndIsHalfOnTheLattice) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = -200; i <= 200; ++i) {
        for (int j = -200; j <= 200; ++j) {
            // The uneven steps put the samples at many different places inside the unit cells,
            // over x from -27.4 to 27.4 and y from -58.2 to 58.2.
            const float x = static_cast<float>(i) * 0.137f;
            const float y = static_cast<float>(j) * 0.291f;
            const float noise = Mathf::PerlinNoise(x, y);
            lowest = Mathf::Min(lowest, noise);
            highest = Mathf::Max(highest, noise);
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.25f) << "the field should use most of its range";
    EXPECT_GT(highest, 0.75f);

    const float lattice[][2] = {{0, 0}, {1, 0}, {3, 7}, {-5, 2}, {255, 256}, {1000, -1000}};
    for (const auto& point : lattice) {
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(point[0], point[1]), 0.5f)
            << point[0] << ", " << point[1];
    }
    // Smooth: a tiny step changes the value only a little.
    EXPECT_NEAR(Mathf::PerlinNoise(2.3f, 4.7f), Mathf::PerlinNoise(2.3001f, 4.7f), 1e-3f);
    EXPECT_EQ(Mathf::PerlinNoise(2.3f, 4.7f), Mathf::PerlinNoise(2.3f, 4.7f));
}

TEST(MathfTest, RoundingAndAngleHelpers) {
    struct RoundCase {
        float value, rounded;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    for (const RoundCase& c :
         {RoundCase{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {1.4f, 1}, {-1.6f, -2}}) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
    }
    // 3e10 does not fit a 32-bit int and a plain cast would be undefined, so the result has to
    // stop at the largest int.
    EXPECT_EQ(Mathf::RoundToInt(3e10f), std::numeric_limits<int>::max());
    // The result is the short signed turn from the first angle to the second; a half turn reads as
    // +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-90, 360), 270);
    // 3 climbs to the limit of 2 and comes back by 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

}  // namespace
}  // namespace platform
