/*
 * Runs scene loading, unloading and active-scene choice against a build list of three scenes made
 * in code. The fixture installs the list first; a test then asks SceneManager for a load or unload
 * and calls Frame() so that queued requests take effect. Recorder components write to a shared log
 * and the level builders count their runs, which shows what was built, and in what order it was
 * torn down.
 */
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/recorder.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using core_test::Recorder;
using platform::GameObject;
using platform::Ref;
using platform::Scene;
using platform::SceneManager;
using Log = std::vector<std::string>;

class SceneTest : public core_test::RecordedLog, public testing_support::EngineTest {
  protected:
    void SetUp() override {
        std::vector<platform::BuildListEntry> entries;
        entries.push_back({"Main", [](Scene&) { return true; }});
        for (int level = 1; level <= 2; ++level) {
            // The builder runs long after this loop has ended, so level is captured by value. Main
            // was pushed first, so Level1 has build index 1 and Level2 has index 2.
            entries.push_back({"Level" + std::to_string(level), [this, level](Scene& scene) {
                                   ++builds;
                                   for (const char* name : {"Tiles", "Cars", "Start"}) {
                                       GameObject* root = GameObject::Create(name, &scene);
                                       root->AddComponent<Recorder>(log,
                                                                    std::to_string(level) + name);
                                   }
                                   return true;
                               }});
        }
        SceneManager::SetBuildList(std::move(entries));
    }

    static std::vector<std::string> RootNames(const Scene& scene) {
        std::vector<GameObject*> roots;
        scene.GetRootGameObjects(roots);
        std::vector<std::string> names;
        for (const GameObject* root : roots) {
            names.push_back(root->name());
        }
        return names;
    }

    // Counts builder runs of both levels together; Main does not add to it.
    int builds = 0;
};

TEST_F(SceneTest, AsyncLoadBuildsAtTheStartOfTheNextFrame) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    const platform::AsyncOperation load = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(load.valid());
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(builds, 0);

    Frame();
    EXPECT_TRUE(load.isDone());
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);
    const Scene* level = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isLoaded());
    EXPECT_EQ(level->name(), "Level1");
    EXPECT_EQ(RootNames(*level), (std::vector<std::string>{"Tiles", "Cars", "Start"}));
    // Built before the start step, so the objects run in the same frame.
    EXPECT_EQ(log.size(), 3u * 5u);
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjectsNextFrame) {
    // Main stays loaded throughout, which is why the scene count after the unload is 1.
    SceneManager::LoadScene(0);
    SceneManager::LoadSceneAsync(1);
    Frame();
    Scene* level = SceneManager::GetSceneByBuildIndex(1);
    // The unload frame leaves the raw pointers in level and roots dangling. Ref handles test false
    // once their target is gone, so the later checks go through them.
    const Ref<Scene> held(level);
    std::vector<GameObject*> roots;
    level->GetRootGameObjects(roots);
    const Ref<GameObject> tiles(roots[0]);
    // Drops the entries made while loading, so the final comparison sees teardown alone.
    log.clear();

    const platform::AsyncOperation unload = SceneManager::UnloadSceneAsync(1);
    EXPECT_FALSE(unload.isDone());
    EXPECT_TRUE(tiles);
    Frame();
    EXPECT_TRUE(unload.isDone());
    EXPECT_FALSE(tiles);
    // The unloaded scene is freed, not kept: a handle to it reads empty.
    EXPECT_FALSE(held);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Teardown goes root by root in creation order: Tiles is disabled and destroyed before Cars is
    // touched.
    EXPECT_EQ(log, (Log{"1Tiles.OnDisable", "1Tiles.OnDestroy", "1Cars.OnDisable",
                        "1Cars.OnDestroy", "1Start.OnDisable", "1Start.OnDestroy"}));

    // Loading it again makes a fresh scene.
    SceneManager::LoadSceneAsync(1);
    Frame();
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(1)->IsValid());
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneTest, ActiveSceneIsTheFirstLoadedOne) {
    // Before any scene of the list is loaded, objects go to a default scene.
    GameObject* early = GameObject::Create("Early");
    EXPECT_EQ(early->scene()->buildIndex(), -1);

    // LoadScene hands back the scene at once, with no frame in between, unlike the queued load
    // below.
    Scene* main = SceneManager::LoadScene(0);
    SceneManager::LoadSceneAsync(2);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    EXPECT_EQ(GameObject::Create("Late")->scene(), main);
    // The three are the default scene holding Early, Main and Level2.
    EXPECT_EQ(SceneManager::sceneCount(), 3);
}

TEST_F(SceneTest, RequestsForUnknownScenesAreRefused) {
    testing_support::LogCapture capture;
    // Index 7 is outside the list and logs an error. Index 2 is listed but not loaded, so
    // unloading it only warns.
    EXPECT_FALSE(SceneManager::LoadSceneAsync(7).valid());
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(2).valid());
    EXPECT_EQ(SceneManager::LoadScene(-2), nullptr);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "build index 7"));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "build index 2"));

    // An unload asked for in the frame of the load goes through once the load ran.
    SceneManager::LoadSceneAsync(2);
    const platform::AsyncOperation unload = SceneManager::UnloadSceneAsync(2);
    EXPECT_TRUE(unload.valid());
    Frame();
    EXPECT_TRUE(unload.isDone());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
}

}  // namespace
