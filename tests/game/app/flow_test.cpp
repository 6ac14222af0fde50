/*
 * Runs the whole game headless and checks how its states lead from the level select screen into
 * play, on to the next level and back. States are shared singletons, so comparing addresses tells
 * which one is current. They nest: the app's state machine holds the scene state, which holds the
 * playing state, which holds one of its own. A change is requested first and takes effect over
 * later frames, so tests let game time pass before they look. Level numbers start at 1, while
 * slots and progress records count from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/app/game_app.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/game_fixture.h"
#include "game/progress/player_info.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/level_select.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/prefs/settings_store.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace {

using qt::CanvasManager;
using qt::GameApp;
using qt::SingletonProvider;

class FlowTest : public game_testing::GameTest {
  protected:
    // Enters the level through the level select screen's tap and waits until
    // the levels have loaded and play runs.
    void EnterAndPlay(int level) {
        // Level 1 is slot index 0. A failed ASSERT returns from this helper only, so the calling
        // test goes on and its later checks fail too.
        qt::PhotoSlot slot;
        slot.m_LevelIndex = level - 1;
        ASSERT_EQ(qt::LevelSelect::EnterLevel(slot), qt::LevelSelect::EnterResult::Entered);
        Seconds(1.0f);
    }
    template <class State>
    static bool InnerIs(const qt::GameState* state) {
        // The cast of a null state gives null, so having no inner state counts as a mismatch and
        // does not crash.
        return dynamic_cast<const State*>(state) != nullptr;
    }
    // Asks the scene state directly, whatever the app's current state is, so it can still be read
    // after play has been left.
    static qt::GameState* SceneInner() {
        return SingletonProvider<qt::SceneState>::Instance().GetGameState();
    }
    // Keeps the order of m_Levels, so the comparisons check the loading order as well as the set.
    static std::vector<int> LoadedLevels() {
        std::vector<int> levels;
        for (const auto& level : GameApp::GameScene().m_Levels) {
            levels.push_back(level->m_LevelIndex);
        }
        return levels;
    }
};

TEST_F(FlowTest, FreshInstallOpensOnTheLevelSelectScreen) {
    Seconds(1.0f);
    auto& select = SingletonProvider<qt::LevelSelectState>::Instance();
    EXPECT_EQ(GameApp::GameState(), &select);
    EXPECT_TRUE(InnerIs<qt::LevelSelectPageState>(select.m_StateMachine.current()));
    EXPECT_EQ(GameApp::instance->level, 1);
    const qt::PlayerInfo& info = GameApp::PlayerInfo();
    EXPECT_EQ(info.m_Bolt, 5);
    EXPECT_FALSE(info.m_LevelInfo[0].m_Locked);
    EXPECT_TRUE(info.m_LevelInfo[1].m_Locked);
    // Index 8 is level 9 and index 16 is level 17: levels that also ask for a number of stars.
    EXPECT_EQ(info.m_LevelInfo[8].m_ConditionStarNum, 22);
    EXPECT_EQ(info.m_LevelInfo[16].m_ConditionStarNum, 45);

    CanvasManager& canvases = GameApp::CanvasMgr();
    EXPECT_TRUE(canvases.GetObject(CanvasManager::Type::LevelSelect)->activeSelf());
    EXPECT_FALSE(canvases.GetObject(CanvasManager::Type::Loading)->activeSelf());
    EXPECT_FALSE(canvases.GetObject(CanvasManager::Type::HUD)->activeSelf());
    EXPECT_FALSE(canvases.GetObject(CanvasManager::Type::LevelPanel)->activeSelf());
}

TEST_F(FlowTest, EveryCanvasDrawsThroughTheInterfaceCamera) {
    ASSERT_NE(GameApp::UICamera(), nullptr);
    for (int type = 0; type < CanvasManager::kTypeCount; ++type) {
        platform::GameObject* root =
            GameApp::CanvasMgr().GetObject(static_cast<CanvasManager::Type>(type));
        ASSERT_NE(root, nullptr) << CanvasManager::kTemplatePaths[type];
        // A root may be inactive here, as the HUD is on the level select screen, so the search has
        // to include inactive objects.
        auto* canvas = root->GetComponentInChildren<platform::Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->worldCamera(), GameApp::UICamera());
    }
}

// The world is drawn once, by the main camera: the interface camera, drawn
// after it and the post-processing, sees the interface layer alone.
TEST_F(FlowTest, TheInterfaceCameraDrawsOnlyTheInterfaceLayer) {
    EnterAndPlay(1);
    // The counts below describe the last drawn frame, so some frames of play have to be drawn
    // first.
    Seconds(0.1f);
    const platform::Camera* ui = GameApp::UICamera();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->cullingMask(), 1u << platform::LayerMask::NameToLayer("UI"));
    // More than 20 renderers in the main camera prove that there is a world to draw; without this,
    // the interface camera's 0 could come from an empty scene.
    EXPECT_GT(platform::Camera::main()->lastVisibleRendererCount(), 20);
    EXPECT_EQ(ui->lastVisibleRendererCount(), 0);
}

TEST_F(FlowTest, SafeAreaOfAScreenWithoutNotchIsTheWholeViewport) {
    const platform::Rect whole(0, 0, 1, 1);
    EXPECT_EQ(platform::Camera::main()->rect(), whole);
    EXPECT_EQ(GameApp::UICamera()->rect(), whole);
}

TEST_F(FlowTest, EnteringALevelSpendsABoltAndLoadsItWithTheTwoAfterIt) {
    Seconds(1.0f);
    EnterAndPlay(1);
    // A fresh install has 5 bolts and entering costs one.
    EXPECT_EQ(GameApp::PlayerInfo().m_Bolt, 4);
    EXPECT_EQ(GameApp::GameState(), &SingletonProvider<qt::SceneState>::Instance());
    EXPECT_TRUE(InnerIs<qt::PlayingState>(SceneInner()));
    EXPECT_TRUE(InnerIs<qt::LevelUpdateState>(
        SingletonProvider<qt::PlayingState>::Instance().GetGameState()));
    // The entered level comes first, then the two that follow it.
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{1, 2, 3}));
    ASSERT_NE(GameApp::GameScene().m_ActiveLevel, nullptr);
    EXPECT_EQ(GameApp::GameScene().m_ActiveLevel->m_LevelIndex, 1);
    EXPECT_TRUE(GameApp::CanvasMgr().GetObject(CanvasManager::Type::HUD)->activeSelf());
    EXPECT_FALSE(GameApp::CanvasMgr().GetObject(CanvasManager::Type::LevelSelect)->activeSelf());
}

TEST_F(FlowTest, LoadingNearTheLastLevelQueuesOnlyLevelsThatExist) {
    // Levels 23 and 24 of our own: a level without a file is left at once.
    testing_support::TempFolder levels;
    for (const char* name : {"level23.json", "level24.json"}) {
        testing_support::WriteFile(levels.path() / name,
                                   R"({"lines": ["P . S0 . P", "P . S0 . P"]})");
    }
    // The folder has to be set before the restart, because the fixture's first start did not know
    // about it.
    levelsDir = levels.path();
    StartGame();
    qt::PlayerInfo& info = GameApp::PlayerInfo();
    // Level 23 cannot be entered on a fresh install. The records are written directly, so
    // UpdateStarCount has to run afterwards to bring the total in line: 24 records with 3 stars
    // each make 72.
    for (auto& record : info.m_LevelInfo) {
        record.m_Locked = false;
        record.m_StarNum = 3;
    }
    info.UpdateStarCount();
    Seconds(1.0f);
    EnterAndPlay(23);
    // Two levels after 23 would be 24 and 25, but there is no level 25, so the queue stops at 24.
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{23, 24}));

    // Going back to the list first empties the loaded levels, so the next check sees what entering
    // 24 loads and nothing left from 23.
    GameApp::GameStateMachine().ChangeState(SingletonProvider<qt::LevelSelectState>::Instance());
    Seconds(1.0f);
    EnterAndPlay(24);
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{24}));
}

TEST_F(FlowTest, LeavingTheLevelsUnloadsEveryLevelScene) {
    Seconds(1.0f);
    EnterAndPlay(1);
    // Level scenes use the level number as build index. Finding level 2 here shows that the nulls
    // below come from unloading and not from a lookup that never finds anything.
    ASSERT_NE(platform::SceneManager::GetSceneByBuildIndex(2), nullptr);
    GameApp::GameStateMachine().ChangeState(SingletonProvider<qt::LevelSelectState>::Instance());
    Seconds(1.0f);
    EXPECT_TRUE(LoadedLevels().empty());
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(platform::SceneManager::GetSceneByBuildIndex(level), nullptr) << level;
    }
    // The scene state is no longer the app's state, but its inner machine must be back at idle for
    // the next entry.
    EXPECT_TRUE(InnerIs<qt::IdleState>(SceneInner()));
}

TEST_F(FlowTest, NextLevelGlidesTheCameraAndDropsTheLevelBeforeTheFinishedOne) {
    Seconds(1.0f);
    EnterAndPlay(1);
    platform::Transform& camera = platform::Camera::main()->transform();

    const float startZ = camera.position().z;
    // Read before the change, because m_ActiveLevel points to another level once the move is done.
    const qt::GameLevel* finished = GameApp::GameScene().m_ActiveLevel;
    ASSERT_NE(finished, nullptr);
    const int length = finished->m_EndLine + 1 - finished->m_BeginLine;
    GameApp::ChangeSceneState(SingletonProvider<qt::NextLevelState>::Instance());
    // Long enough for the glide to end and play to resume; checked earlier, the camera could still
    // be on its way.
    Seconds(1.2f);
    EXPECT_EQ(GameApp::instance->level, 2);
    EXPECT_TRUE(InnerIs<qt::PlayingState>(SceneInner()));
    // The camera glides by the finished level's length, one unit a line.
    EXPECT_NEAR(camera.position().z, startZ + static_cast<float>(length), 1e-4f);
    // The first move drops nothing: the level before the first was never loaded.
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{1, 2, 3, 4}));

    GameApp::ChangeSceneState(SingletonProvider<qt::NextLevelState>::Instance());
    Seconds(1.2f);
    EXPECT_EQ(GameApp::instance->level, 3);
    // Level 2 is now the finished one, so level 1 is dropped and 5 is added. The window settles at
    // the finished level, the active one and two ahead.
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(GameApp::GameScene().m_ActiveLevel->m_LevelIndex, 3);
}

// The move to a next level whose file is broken leads back to the level list
// instead of gliding onto an empty board.
TEST_F(FlowTest, NextLevelToALevelThatDidNotLoadGoesBackToTheList) {
    testing_support::TempFolder levels;
    testing_support::WriteFile(levels.path() / "level01.json",
                               R"({"lines": ["P . S0 . P", "P . S0 . P"], "stars": [[2, 1]]})");
    testing_support::WriteFile(levels.path() / "level02.json", "not a level");
    levelsDir = levels.path();
    StartGame();
    Seconds(1.0f);
    // The broken second file must not stop level 1 from being played; it matters only on the move
    // to it.
    EnterAndPlay(1);
    GameApp::ChangeSceneState(SingletonProvider<qt::NextLevelState>::Instance());
    Seconds(1.2f);
    EXPECT_EQ(GameApp::GameState(), &SingletonProvider<qt::LevelSelectState>::Instance());
    // The failed move must leave no trace: the current level is still 1, and level 2 (index 1)
    // stays locked.
    EXPECT_EQ(GameApp::instance->level, 1);
    EXPECT_TRUE(LoadedLevels().empty());
    EXPECT_TRUE(GameApp::PlayerInfo().m_LevelInfo[1].m_Locked);
}

TEST_F(FlowTest, ChangeSceneStateOutsideTheSceneStateChangesNothing) {
    Seconds(1.0f);
    qt::GameState* before = GameApp::GameState();
    GameApp::ChangeSceneState(SingletonProvider<qt::PlayingState>::Instance());
    Frame();
    EXPECT_EQ(GameApp::GameState(), before);
    // Bolts are checked too, since a half-made entry could spend one without changing the state.
    EXPECT_EQ(GameApp::PlayerInfo().m_Bolt, 5);
}

TEST_F(FlowTest, LevelSelectTapsThatCannotEnter) {
    Seconds(1.0f);
    qt::PlayerInfo& info = GameApp::PlayerInfo();
    struct Case {
        int levelIndex;
        int bolts;
        qt::LevelSelect::EnterResult expected;
    };
    // Indices count from 0. Index 1 is level 2, locked on a fresh install; index 0 is open, so
    // only the missing bolt stops it. 24 is one past the last record and -1 one before the first,
    // which tests both ends of the range.
    const Case cases[] = {
        {1, 5, qt::LevelSelect::EnterResult::Locked},
        {8, 5, qt::LevelSelect::EnterResult::NeedStars},  // level 9 needs 22 stars
        {0, 0, qt::LevelSelect::EnterResult::NoBolt},
        {24, 5, qt::LevelSelect::EnterResult::NoRecord},
        {-1, 5, qt::LevelSelect::EnterResult::NoRecord},
    };
    for (const Case& c : cases) {
        // Set again for each row, so the row with no bolts does not affect the ones after it.
        info.m_Bolt = c.bolts;
        qt::PhotoSlot slot;
        slot.m_LevelIndex = c.levelIndex;
        EXPECT_EQ(qt::LevelSelect::EnterLevel(slot), c.expected) << c.levelIndex;
        // A refused tap must cost nothing and leave the player on the list.
        EXPECT_EQ(info.m_Bolt, c.bolts);
        EXPECT_EQ(GameApp::GameState(), &SingletonProvider<qt::LevelSelectState>::Instance());
    }
}

TEST_F(FlowTest, PauseStoresProgressAndResumeCreditsBoltsEarnedAway) {
    Seconds(1.0f);
    EnterAndPlay(1);
    // 5 at the start, less 1 for entering and 2 here, leaves 2.
    GameApp::PlayerInfo().AddBolt(-2);
    ASSERT_EQ(GameApp::PlayerInfo().m_Bolt, 2);
    backend().engine().SendPause(true);
    const std::filesystem::path prefs = dataFolder() / "prefs.json";
    ASSERT_TRUE(std::filesystem::exists(prefs));
    platform::SettingsStore* store = platform::SettingsStore::Current();
    EXPECT_EQ(store->GetInt("bolt"), 2);
    EXPECT_TRUE(store->HasKey("bolt_time"));
    // The default of -1 tells a missing key from a stored 0. Keys count from 0, so l0 is level 1,
    // open, and l23 is level 24, still locked.
    EXPECT_EQ(store->GetInt("l0_lock", -1), 0);
    EXPECT_EQ(store->GetInt("l23_lock", -1), 1);
    EXPECT_EQ(store->GetInt("l0_start", -1), 0);

    // The time passes while the game is paused, so the bolts can only be credited on resume: 2 + 2
    // = 4. The part of an interval left over gives nothing.
    clock.Advance(650);  // two whole intervals away
    backend().engine().SendPause(false);
    EXPECT_EQ(GameApp::PlayerInfo().m_Bolt, 4);
}

TEST_F(FlowTest, QuitStoresProgressAndTheNextRunReadsIt) {
    Seconds(1.0f);
    EnterAndPlay(1);
    backend().engine().SendQuit();
    StartGame();
    // A run that found no saved progress would start with 5, so 4 shows that the spent bolt was
    // stored on quit and read back.
    EXPECT_EQ(GameApp::PlayerInfo().m_Bolt, 4);
}

}  // namespace
