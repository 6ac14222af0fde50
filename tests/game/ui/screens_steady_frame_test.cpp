// The screens' steady frames allocate nothing, with every text's quads read
// each frame the way a renderer reads them: the level select screen with its
// countdown rewritten every frame, a page drag and glide, and the restart
// button beating after a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "game/app/context.h"
#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/hud.h"
#include "game/ui/level_select.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/prefs/local_clock.h"
#include "platform/ui/text.h"
#include "testing/allocation_counter.h"
#include "testing/temp_folder.h"

namespace {

using Type = qt::CanvasManager::Type;

class ScreensSteadyFrameTest : public game_testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Seconds(1.5f);  // the level select screen has faded in
        for (int type = 0; type < qt::CanvasManager::kTypeCount; ++type) {
            if (platform::GameObject* canvas =
                    qt::GameApp::CanvasMgr().GetObject(static_cast<Type>(type))) {
                canvas->GetComponentsInChildren(texts, true);
            }
        }
        ASSERT_FALSE(texts.empty());
    }
    // One frame, then every shown text's quads, as a renderer would read them.
    std::size_t DrawFrame() {
        Frame();
        std::size_t glyphs = 0;
        for (platform::Text* text : texts) {
            if (text->isActiveAndEnabled()) {
                glyphs += text->quads().size();
            }
        }
        return glyphs;
    }
    // Allocations over `frames` frames run by `step`.
    template <class Step>
    long Counted(int frames, Step step) {
        testing_support::StartCountingAllocations();
        for (int i = 0; i < frames; ++i) {
            step(i);
        }
        testing_support::StopCountingAllocations();
        return testing_support::CountedAllocations();
    }

    std::vector<platform::Text*> texts;
};

TEST_F(ScreensSteadyFrameTest, TheLevelSelectScreenWithItsCountdownAllocatesNothing) {
    qt::GameApp::PlayerInfo().m_Bolt = 0;
    for (int i = 0; i < 10; ++i) {
        DrawFrame();
    }
    qt::LevelSelect* screen = qt::LevelSelect::Current();
    ASSERT_NE(screen, nullptr);
    const std::string before = screen->blotText->text();
    std::size_t glyphs = 0;
    EXPECT_EQ(Counted(90,
                      [&](int frame) {
                          if (frame % 30 == 0) {
                              clock.Advance(1);
                          }
                          glyphs += DrawFrame();
                      }),
              0);
    EXPECT_NE(screen->blotText->text(), before) << "the countdown moved on meanwhile";
    EXPECT_GT(glyphs, 90u * 24u) << "every photograph's number was drawn";
}

TEST_F(ScreensSteadyFrameTest, DraggingAndGlidingThePagesAllocatesNothing) {
    qt::LevelSelect* screen = qt::LevelSelect::Current();
    ASSERT_NE(screen, nullptr);
    // A first drag and glide warms up what the screen keeps.
    const auto drag = [&](float from, float to) {
        platform::InputFeed::MouseMove({from, 900});
        platform::InputFeed::MouseButton(0, true, {from, 900});
        DrawFrame();
        for (int i = 1; i <= 10; ++i) {
            platform::InputFeed::MouseMove(
                {from + (to - from) * static_cast<float>(i) / 10.0f, 900});
            DrawFrame();
        }
        platform::InputFeed::MouseButton(0, false, {to, 900});
    };
    drag(800, 400);
    for (int i = 0; i < 60; ++i) {
        DrawFrame();
    }
    ASSERT_EQ(screen->GetPageTurner()->m_CurrentPage, -1);
    testing_support::StartCountingAllocations();
    drag(300, 700);
    bool glided = false;
    for (int i = 0; i < 60; ++i) {
        DrawFrame();
        glided = glided || screen->GetPageTurner()->m_Fading;
    }
    testing_support::StopCountingAllocations();
    EXPECT_EQ(testing_support::CountedAllocations(), 0);
    EXPECT_TRUE(glided);
    EXPECT_EQ(screen->GetPageTurner()->m_CurrentPage, 0);
    EXPECT_EQ(screen->GetPageTurner()->m_CurrentT, 0.0f);
}

// A level of its own, without a tutorial, where the car waits at a road broken
// on line 1; the crash is raised by hand, so only the display reacts to it.
TEST(ScreensSteadyPlayTest, TheBeatingRestartButtonAllocatesNothing) {
    testing_support::TempFolder data;
    testing_support::TempFolder levels;
    testing_support::WriteFile(levels.path() / "level01.json",
                               R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P",
                                   "P . S0 . P"]})");
    headless::HeadlessOptions options;
    options.dataDir = data.path();
    options.assetRoots = game_testing::TestAssetRoots();
    headless::HeadlessBackend backend(options);
    platform::ManualClock clock{game_testing::kClockStart};
    platform::LocalClock::SetCurrent(&clock);
    qt::InstallGame(levels.path());
    ASSERT_TRUE(backend.Start());
    backend.Frame(45);
    qt::GameContext::EnterLevel(1);
    backend.Frame(120);
    ASSERT_TRUE(qt::GameContext::Place() == qt::FlowPlace::Playing);
    qt::GameApp::PlayerState().m_Crash = true;
    backend.Frame(60);  // the first pause and beat
    const qt::HUD* hud =
        qt::GameApp::CanvasMgr().GetObject(Type::HUD)->GetComponentInChildren<qt::HUD>();
    ASSERT_NE(hud, nullptr);
    std::vector<platform::Text*> texts;
    qt::GameApp::CanvasMgr().GetObject(Type::HUD)->GetComponentsInChildren(texts, true);
    float largest = 0.0f;
    // A text's first quads fill its storage; from then on it is reused.
    for (platform::Text* text : texts) {
        text->quads();
    }
    testing_support::StartCountingAllocations();
    for (int i = 0; i < 120; ++i) {
        backend.Frame();
        for (platform::Text* text : texts) {
            text->quads();
        }
        largest = std::max(largest, hud->restartBtn->transform().localScale().x);
    }
    testing_support::StopCountingAllocations();
    platform::LocalClock::SetCurrent(nullptr);
    EXPECT_EQ(testing_support::CountedAllocations(), 0);
    EXPECT_GT(largest, 1.15f) << "the button beat while counted";
}

}  // namespace
