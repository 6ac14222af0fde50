/*
 * Checks what the engine's input, screen, time and layer queries report from frame to frame.
 * Events go in through InputFeed and wait there; each Frame call applies some of them, and Input
 * then answers for that frame until the next one. The time tests step the engine with known frame
 * lengths and compare the scaled and unscaled clocks. The layer test needs no engine and looks
 * names and numbers up in both directions.
 */
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/input.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "testing/engine_fixture.h"

namespace {

using platform::Input;
using platform::InputFeed;
using platform::TouchPhase;
using platform::Vector2;

class InputTest : public testing_support::EngineTest {};

// Three button events arrive before a single frame runs. Applying them together would hide the
// first click, so each frame takes one change of the button and leaves the rest waiting.
TEST_F(InputTest, PressAndReleaseLandInSeparateFrames) {
    InputFeed::MouseButton(0, true, {100.0f, 200.0f});
    InputFeed::MouseButton(0, false, {110.0f, 200.0f});
    InputFeed::MouseButton(0, true, {120.0f, 200.0f});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // nothing before the frame starts

    struct Expected {
        bool down, held, up;
        float x;
    };
    // Press at 100, release at 110, press at 120. The fourth frame has no event left: the button
    // stays held, "down" is false again and the position remains 120.
    const Expected frames[] = {
        {true, true, false, 100.0f},
        {false, false, true, 110.0f},
        {true, true, false, 120.0f},
        {false, true, false, 120.0f},
    };
    for (const Expected& expected : frames) {
        Frame();
        EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down);
        EXPECT_EQ(Input::GetMouseButton(0), expected.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, expected.x);
    }
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // A button number that was never fed reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TouchPhasesAdvanceOneStepAFrame) {
    InputFeed::TouchEvent(3, TouchPhase::Began, {10.0f, 10.0f});
    InputFeed::TouchEvent(3, TouchPhase::Moved, {15.0f, 10.0f});
    InputFeed::TouchEvent(3, TouchPhase::Moved, {20.0f, 12.0f});
    InputFeed::TouchEvent(3, TouchPhase::Ended, {20.0f, 12.0f});

    struct Expected {
        int count;
        TouchPhase phase;
        float x, deltaX;
    };
    // The start has a frame to itself. In the next one the finger goes from 10 through 15 to 20,
    // which is reported as one step of 10 with the phase Ended. In the third frame the touch is
    // gone, so the rest of that row is not compared.
    const Expected frames[] = {
        {1, TouchPhase::Began, 10.0f, 0.0f},
        {1, TouchPhase::Ended, 20.0f, 10.0f},  // both moves and the end fold into one frame
        {0, TouchPhase::Began, 0.0f, 0.0f},
    };
    for (const Expected& expected : frames) {
        Frame();
        // Stops the test on a wrong count, because GetTouch(0) below needs a touch to exist.
        ASSERT_EQ(Input::touchCount(), expected.count);
        if (expected.count > 0) {
            const platform::Touch touch = Input::GetTouch(0);
            EXPECT_EQ(touch.fingerId, 3);
            EXPECT_EQ(touch.phase, expected.phase);
            EXPECT_FLOAT_EQ(touch.position.x, expected.x);
            EXPECT_FLOAT_EQ(touch.deltaPosition.x, expected.deltaX);
        }
    }

    // A second tap of the same finger right after the first lift waits one frame.
    InputFeed::TouchEvent(5, TouchPhase::Began, {1.0f, 1.0f});
    Frame();
    InputFeed::TouchEvent(5, TouchPhase::Ended, {1.0f, 1.0f});
    InputFeed::TouchEvent(5, TouchPhase::Began, {2.0f, 2.0f});
    // Both waiting events belong to finger 5. This frame takes only the end; the new start at 2.0
    // is kept for the following one, so the end of the first tap is not lost.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 2.0f);
    InputFeed::TouchEvent(5, TouchPhase::Canceled, {2.0f, 2.0f});
    // A touch is still listed in the frame that ends it, as seen above, so a second frame passes
    // before the count must be zero.
    Frame(2);
    ASSERT_EQ(Input::touchCount(), 0);

    // A touch that no event moves stands still.
    InputFeed::TouchEvent(1, TouchPhase::Began, {1.0f, 1.0f});
    // The first frame reports Began; the second has no event for the finger and turns it
    // Stationary.
    Frame(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, ScreenAndApplicationValuesComeFromTheBackend) {
    EXPECT_EQ(platform::Screen::safeArea(), platform::Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    InputFeed::SetScreenSize(720, 1280);
    // The values are x, y, width and height. Starting at 40 with a height of 1200, the area leaves
    // 40 free at each end of the 1280 high screen.
    InputFeed::SetSafeArea(0.0f, 40.0f, 720.0f, 1200.0f);
    EXPECT_EQ(platform::Screen::width(), 720);
    EXPECT_EQ(platform::Screen::safeArea(), platform::Rect(0.0f, 40.0f, 720.0f, 1200.0f));

    EXPECT_TRUE(platform::Application::isPlaying());
    platform::Application::SetIsPlaying(false);
    EXPECT_FALSE(platform::Application::isPlaying());
    platform::Application::set_targetFrameRate(30);
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
}

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, StepAdvancesScaledAndUnscaledTime) {
    // Three frames of 1/30 s add up to 0.1 s. The sums are compared with a small tolerance because
    // rounding errors build up in them.
    Frame(3);
    EXPECT_EQ(platform::Time::frameCount(), 3);
    EXPECT_NEAR(platform::Time::time(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(platform::Time::deltaTime(), kFrameTime);
    EXPECT_FLOAT_EQ(platform::Time::smoothDeltaTime(), kFrameTime);

    platform::Time::set_timeScale(0.5f);
    // Steps the engine directly to choose the frame length. At half speed 0.1 s adds 0.05 s of
    // game time, giving 0.1 + 0.05 = 0.15, while the unscaled clock reaches 0.1 + 0.1 = 0.2.
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(platform::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(platform::Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(platform::Time::time(), 0.15f, 1e-6f);
    EXPECT_NEAR(platform::Time::unscaledTime(), 0.2f, 1e-6f);
    // The smoothed time moves toward the new frame time without jumping to it.
    EXPECT_GT(platform::Time::smoothDeltaTime(), kFrameTime);
    // The upper limit is the scaled frame time of 0.05 s, not the real 0.1 s.
    EXPECT_LT(platform::Time::smoothDeltaTime(), 0.05f);
}

TEST(Layers, NamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},   {"UI", 5},
        {"Vehicle", 8}, {"Station", 9},       {"Props", 10},         {"Nothing", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LayerMask::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(platform::LayerMask::LayerToName(c.layer), c.name);
        }
    }
    // Layer 3 has no name and gives an empty string. The reverse does not hold: an empty name
    // finds no layer and gives -1.
    EXPECT_EQ(platform::LayerMask::LayerToName(3), "");
    EXPECT_EQ(platform::LayerMask::NameToLayer(""), -1);
    // Each known name sets the bit of its layer, here 256 + 1024 = 1280. An unknown name adds
    // nothing; its -1 must not be used as a shift.
    EXPECT_EQ(platform::LayerMask::GetMask({"Vehicle", "Props", "Unknown"}),
              (1u << 8) | (1u << 10));
}

}  // namespace
