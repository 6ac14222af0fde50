/*
 * Checks the seeded generator for repeatable sequences, for draws inside their ranges and for an
 * even mean. Its state is static and shared by all draws, so each test seeds it first, directly or
 * through Draw, and does not depend on what ran before.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

std::vector<float> Draw(std::uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::value());
    }
    return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // Each call reseeds before drawing, so it does not matter which argument is evaluated first.
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    EXPECT_EQ(Draw(Random::kDefaultSeed, 10), Draw(Random::kDefaultSeed, 10));

    // Reseeding in the middle of a run restarts it.
    Random::InitState(7);
    const int first = Random::Range(0, 1000);
    // Moves the state on, so the match below proves a restart.
    Random::Range(0.0f, 1.0f);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random::InitState(1234);
    std::set<int> seen;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);

        const float f = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        // Bounds given in reverse order still enclose the result.
        const float reversed = Random::Range(4.0f, -2.5f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.0f);

        const int n = Random::Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4) << "the upper bound is exclusive";
        seen.insert(n);
    }
    // The range -3 to 3 holds seven integers, each expected about 2857 times in 20000 draws.
    EXPECT_EQ(seen.size(), 7u) << "every value of the range comes up";
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // An empty range gives its lower bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, MeanOfManyDrawsIsNearOneHalf) {
    Random::InitState(99);
    double sum = 0;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        sum += Random::value();
    }
    // The mean of this many uniform draws typically strays by about 0.0009, so 0.01 leaves wide
    // room.
    EXPECT_NEAR(sum / kCount, 0.5, 0.01);
}

}  // namespace
}  // namespace platform
