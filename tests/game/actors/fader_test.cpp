#include "game/actors/fader.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/engine_fixture.h"

namespace {

class FaderTest : public testing_support::EngineTest {};

TEST_F(FaderTest, AFadeRunsOnGameTimeGivesItsEndValueOnceThenMinusOne) {
    struct Case {
        bool fadeIn;
        float duration;
        std::vector<float> expected;  // one reading a frame of 1/30 s
    };
    // 0.09 s ends within the third frame: that reading is the end value, then it is over.
    constexpr float kStep = (1.0f / 30.0f) / 0.09f;
    const Case cases[] = {
        {true, 0.09f, {kStep, 2.0f * kStep, 1.0f, -1.0f, -1.0f}},
        {false, 0.09f, {1.0f - kStep, 1.0f - 2.0f * kStep, 0.0f, -1.0f, -1.0f}},
        // A fade of no length is over at the first reading.
        {true, 0.0f, {1.0f, -1.0f}},
        {false, 0.0f, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fadeIn " << c.fadeIn << " duration " << c.duration);
        qt::Fader fader;
        fader.Start(c.fadeIn, c.duration);
        EXPECT_FALSE(fader.IsFinished());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Frame();
            EXPECT_NEAR(fader.Update(), c.expected[i], 1e-4f) << "reading " << i;
        }
        EXPECT_TRUE(fader.IsFinished());
    }
}

TEST_F(FaderTest, AStoppedFadeReadsMinusOneUntilStartedAgain) {
    qt::Fader fader;
    fader.Start(false, 1.0f);
    Frame(3);
    EXPECT_NEAR(fader.Update(), 0.9f, 1e-4f);
    fader.Stop();
    EXPECT_TRUE(fader.IsFinished());
    Frame();
    EXPECT_EQ(fader.Update(), -1.0f);
    // A new start counts from its own moment, not from the first one.
    fader.Start(true, 0.5f);
    EXPECT_FALSE(fader.IsFinished());
    Frame(3);
    EXPECT_NEAR(fader.Update(), 0.2f, 1e-4f);
}

}  // namespace
