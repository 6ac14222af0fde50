/*
 * Checks how a canvas is shown and hidden, at once or through a 0.3 s alpha fade, by driving the
 * running game frame by frame. A test calls SetActive with a canvas type, the wanted state, a fade
 * flag and a callback, then lets game time pass and reads the canvas's active flag, the alpha of
 * its graphics and what the callbacks recorded. The alpha a fade-in returns to comes from a cache,
 * so several tests change a graphic's colour between fades to tell the cached value from the
 * current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/ui/canvas_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"

namespace {

using qt::CanvasManager;
using Type = qt::CanvasManager::Type;

class CanvasManagerTest : public game_testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Seconds(1.0f);  // the start-up fades are over
    }
    CanvasManager& canvases() { return qt::GameApp::CanvasMgr(); }
    // The result is dereferenced without a check, so the type must have a canvas with at least one
    // graphic below it.
    platform::Graphic& FirstGraphic(Type type) {
        return *canvases().GetObject(type)->GetComponentInChildren<platform::Graphic>(true);
    }
};

TEST_F(CanvasManagerTest, FadeInShowsAtOnceAndCallsBackAfterTheFadeLength) {
    platform::Graphic& graphic = FirstGraphic(Type::HUD);
    const float authoredAlpha = graphic.color().a;
    // With an authored alpha of 0, the halfway check in frame 5 could not find a value strictly
    // between 0 and the authored one.
    ASSERT_GT(authoredAlpha, 0.0f);

    int calls = 0;
    canvases().SetActive(Type::HUD, true, true, [&] { ++calls; });
    EXPECT_TRUE(canvases().GetObject(Type::HUD)->activeSelf());
    // No frame has run yet, so the call itself has to write the starting alpha.
    EXPECT_EQ(graphic.color().a, 0.0f);

    // The callback comes in the first frame whose game time is 0.3 s past the
    // call: the ninth of 1/30 s.
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        // Checking on all twenty frames catches an early, a late and a repeated callback alike.
        EXPECT_EQ(calls, frame >= 9 ? 1 : 0) << "frame " << frame;
        if (frame == 5) {
            EXPECT_GT(graphic.color().a, 0.0f);
            EXPECT_LT(graphic.color().a, authoredAlpha);
        }
    }
    EXPECT_FLOAT_EQ(graphic.color().a, authoredAlpha);
    EXPECT_TRUE(canvases().GetObject(Type::HUD)->activeSelf());
}

TEST_F(CanvasManagerTest, FadeOutStaysVisibleUntilItEndsThenHidesBeforeTheCallback) {
    // Shown without a fade first, so that the fade-out starts from an active canvas.
    canvases().SetActive(Type::HUD, true, false);
    bool hiddenWhenCalled = false;
    canvases().SetActive(Type::HUD, false, true, [&] {
        // Reads the state at the moment of the callback; checking it after the wait could not tell
        // whether hiding came first.
        hiddenWhenCalled = !canvases().GetObject(Type::HUD)->activeSelf();
    });
    Frame(5);
    EXPECT_TRUE(canvases().GetObject(Type::HUD)->activeSelf());
    EXPECT_FALSE(hiddenWhenCalled);
    // The five frames took about 0.17 s, so this wait carries the fade past its 0.3 s.
    Seconds(0.4f);
    EXPECT_FALSE(canvases().GetObject(Type::HUD)->activeSelf());
    EXPECT_TRUE(hiddenWhenCalled);
    EXPECT_EQ(FirstGraphic(Type::HUD).color().a, 0.0f);
}

TEST_F(CanvasManagerTest, WithoutFadeTheChangeIsImmediateAndTheCallbackNeverRuns) {
    bool called = false;
    canvases().SetActive(Type::LevelPanel, true, false, [&] { called = true; });
    EXPECT_TRUE(canvases().GetObject(Type::LevelPanel)->activeSelf());
    canvases().SetActive(Type::LevelPanel, false, false, [&] { called = true; });
    EXPECT_FALSE(canvases().GetObject(Type::LevelPanel)->activeSelf());
    // Well beyond the 0.3 s a fade would take, so a callback that was merely delayed would show up
    // here.
    Seconds(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(CanvasManagerTest, TasksDueInTheSameFrameFinishInTheOrderTheyStarted) {
    std::vector<std::string> order;
    canvases().SetActive(Type::LevelPanel, true, true, [&] { order.push_back("panel"); });
    canvases().SetActive(Type::HUD, true, true, [&] {
        order.push_back("hud");
        // A fade started from a callback is too young to finish in the same walk.
        canvases().SetActive(Type::HUD, false, true, [&] { order.push_back("hud out"); });
    });
    // Both fades began at the same game time and are due at 0.3 s. The fade-out begun inside the
    // HUD callback is due about 0.3 s after that, near 0.6 s, so it must still be missing here.
    Seconds(0.31f);
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "hud"}));
    Seconds(0.4f);
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "hud", "hud out"}));
}

// A newer call for a canvas supersedes an older fade that has not ended: the
// older one neither hides the canvas nor calls back, and its tween stops driving
// the alpha.
TEST_F(CanvasManagerTest, ANewerCallSupersedesAFadeThatHasNotEnded) {
    // The two flags first and second are the states asked for by the older and the newer call. The
    // older call always fades; secondFades says whether the newer one does.
    struct Case {
        const char* name;
        bool first;
        bool second;
        bool secondFades;
        bool activeAfter;
    };
    const Case cases[] = {
        {"shown again while fading out", false, true, true, true},
        {"hidden while fading in", true, false, true, false},
        {"shown at once while fading out", false, true, false, true},
    };
    for (const Case& c : cases) {
        // Puts the canvas in the state opposite to the first request, so that the first fade has a
        // change to make and nothing carries over from the previous case.
        canvases().SetActive(Type::HUD, !c.first, false);
        platform::Graphic& graphic = FirstGraphic(Type::HUD);
        std::vector<std::string> calls;
        canvases().SetActive(Type::HUD, c.first, true, [&] { calls.push_back("first"); });
        // Four frames are about 0.13 s, so the first fade is still under way when the second call
        // comes.
        Frame(4);
        canvases().SetActive(Type::HUD, c.second, c.secondFades,
                             [&] { calls.push_back("second"); });
        const float alphaAtSecond = graphic.color().a;
        // Outlasts both fades. The callbacks hold this iteration's vector by reference, so they
        // must be finished with before it goes out of scope.
        Seconds(1.0f);
        EXPECT_EQ(canvases().GetObject(Type::HUD)->activeSelf(), c.activeAfter) << c.name;
        EXPECT_EQ(calls,
                  c.secondFades ? std::vector<std::string>{"second"} : std::vector<std::string>{})
            << c.name;
        if (!c.secondFades) {
            EXPECT_EQ(graphic.color().a, alphaAtSecond) << c.name;  // the old tween stopped
        } else if (c.second) {
            EXPECT_GT(graphic.color().a, 0.0f) << c.name;
        }
    }
}

TEST_F(CanvasManagerTest, FadesDriveOnlyTheAlphaOfARecolouredGraphic) {
    platform::Graphic& graphic = FirstGraphic(Type::HUD);
    // Read before the recolouring below, because the last fade-in must return to this value and
    // not to the 0.1 set later.
    const float authoredAlpha = graphic.color().a;
    canvases().SetActive(Type::HUD, true, true);
    Seconds(0.5f);
    graphic.set_color({0.2f, 0.4f, 0.6f, 0.1f});
    canvases().SetActive(Type::HUD, false, true);
    Seconds(0.5f);
    canvases().SetActive(Type::HUD, true, true);
    Seconds(0.5f);
    const platform::Color now = graphic.color();
    EXPECT_FLOAT_EQ(now.r, 0.2f);
    EXPECT_FLOAT_EQ(now.g, 0.4f);
    EXPECT_FLOAT_EQ(now.b, 0.6f);
    EXPECT_FLOAT_EQ(now.a, authoredAlpha);  // the alpha cached by the first fade
}

TEST_F(CanvasManagerTest, UpdateCacheRecordsActiveGraphicsOnly) {
    platform::GameObject* hud = canvases().GetObject(Type::HUD);
    canvases().SetActive(Type::HUD, true, true);
    Seconds(0.5f);
    std::vector<platform::Graphic*> graphics;
    hud->GetComponentsInChildren(graphics, true);
    ASSERT_GE(graphics.size(), 2u);
    platform::Graphic& shown = *graphics[0];
    platform::Graphic& hidden = *graphics[1];
    // Read after the fade-in has ended; during it the alpha would be a passing value.
    const float hiddenAlpha = hidden.color().a;
    hidden.gameObject().SetActive(false);
    shown.set_color({1, 1, 1, 0.5f});
    hidden.set_color({1, 1, 1, 0.25f});
    // At this moment one graphic is active with alpha 0.5 and the other inactive with 0.25, so 0.5
    // is recorded and 0.25 is not.
    canvases().UpdateCache(Type::HUD);
    hidden.gameObject().SetActive(true);

    // Both graphics are active again, so the different results below come from what the cache
    // holds: the new 0.5 for one, the earlier alpha for the other.
    canvases().SetActive(Type::HUD, true, true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(shown.color().a, 0.5f);
    EXPECT_FLOAT_EQ(hidden.color().a, hiddenAlpha);
}

}  // namespace
