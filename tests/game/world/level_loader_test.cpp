/*
 * Drives the level loader by hand, one Update per frame, and watches its queue drain into the game
 * scene's shared level list. An Update can assemble the level loaded before and start the next one
 * in the same call. The finished flag therefore turns true only on a later call that finds nothing
 * left to do.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"
#include "platform/core/scene.h"

namespace {

class LevelLoaderTest : public game_testing::GameTest {
  protected:
    // Keeps the list's order, so comparing the result also checks the order of assembly.
    static std::vector<int> Assembled() {
        std::vector<int> levels;
        for (const auto& level : qt::GameApp::GameScene().m_Levels) {
            levels.push_back(level->m_LevelIndex);
        }
        return levels;
    }
};

TEST_F(LevelLoaderTest, LoadsOneLevelAtATimeInQueueOrder) {
    qt::LevelLoader loader;
    EXPECT_TRUE(loader.m_Finished);  // before any update
    for (int level : {5, 6, 7}) {
        loader.AddLoad(level);
    }
    struct Step {
        int loading;  // level whose load is running after the call, 0 for none
        std::vector<int> assembled;
        bool finished;
    };
    // The second call assembles 5 and starts 6; the fourth assembles 7 with nothing left to start.
    const Step steps[] = {
        {5, {}, false},        {6, {5}, false}, {7, {5, 6}, false},
        {0, {5, 6, 7}, false},  // the call that assembles the last still says unfinished
        {0, {5, 6, 7}, true},
    };
    for (const Step& step : steps) {
        loader.Update();
        // No running load is a null pointer, shown as 0, which is none of the queued levels.
        EXPECT_EQ(loader.m_LoadingLevel ? loader.m_LoadingLevel->m_LevelIndex : 0, step.loading);
        EXPECT_EQ(Assembled(), step.assembled);
        EXPECT_EQ(loader.m_Finished, step.finished);
        Frame();
    }
    for (int level : {5, 6, 7}) {
        EXPECT_NE(platform::SceneManager::GetSceneByBuildIndex(level), nullptr) << level;
    }
}

TEST_F(LevelLoaderTest, IgnoresLevelsPastTheBuildAndTheMainScene) {
    qt::LevelLoader loader;
    // Build indexes start at 0, so the count itself is the first index past the end.
    loader.AddLoad(platform::SceneManager::sceneCountInBuildSettings());
    loader.Update();
    EXPECT_TRUE(loader.m_Finished);
    loader.Unload(0);
    // Runs a frame so that an unload taking effect late would show up too.
    Frame();
    EXPECT_NE(platform::SceneManager::GetSceneByBuildIndex(0), nullptr);
}

TEST_F(LevelLoaderTest, DroppingALevelThatIsNotLoadedDoesNothing) {
    qt::GameApp::GameScene().RemoveAndUnloadLevel(7);
    EXPECT_TRUE(Assembled().empty());
}

}  // namespace
