/*
 * Checks that SceneFromFile turns a JSON scene file into a builder, which can go into the
 * SceneManager build list or be called directly on a Scene. Probe components report their
 * configuring, waking and enabling to ProbeEvents(), so one test can compare the order across
 * roots. The other feeds in unusable files and expects false, a logged error and an untouched
 * scene.
 */
#include "platform/core/scene_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/temp_assets.h"
#include "platform/core/template_probe.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using core_resources_test::Probe;
using core_resources_test::ProbeEvents;
using core_resources_test::TempAssets;
using platform::GameObject;
using platform::LogLevel;
using platform::Resources;
using platform::SceneManager;
using testing_support::LogCapture;
using Events = std::vector<std::string>;

class SceneFileTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        Resources::SetRoots({assets.root()});
        Probe::Register();
        // The event list is reached through a function and isn't part of the fixture, so entries
        // from an earlier test have to be removed.
        ProbeEvents().clear();
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoots({});
    }

    TempAssets assets;
};

TEST_F(SceneFileTest, BuildsEveryRootBeforeAnyOfThemWakes) {
    assets.Write("Prefabs/Camera.json", R"({
        "name": "Camera", "components": [ { "type": "CoreResourcesProbe", "label": "cam" } ]
    })");
    // The second root takes its components from the template but replaces the name "Camera" and
    // sets its own position.
    assets.Write("Scenes/Main.json", R"({
        "name": "Main",
        "roots": [
            { "name": "App", "components": [ { "type": "CoreResourcesProbe", "label": "app" } ] },
            { "template": "Prefabs/Camera", "name": "Main Camera", "position": [0, 5, -3] }
        ]
    })");
    SceneManager::SetBuildList({{"Main", platform::SceneFromFile("Scenes/Main")}});

    platform::Scene* scene = SceneManager::LoadScene(0);
    ASSERT_NE(scene, nullptr);
    std::vector<GameObject*> roots;
    scene->GetRootGameObjects(roots);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "App");
    EXPECT_EQ(roots[1]->name(), "Main Camera");
    EXPECT_EQ(roots[1]->transform().localPosition().y, 5.0f);
    // Both configure entries come before the first awake, so when a root wakes the others already
    // exist. The name "Main Camera" in the configure entry shows that the override was applied by
    // then.
    EXPECT_EQ(ProbeEvents(), (Events{"configure App", "configure Main Camera", "awake App",
                                     "enable App", "awake Main Camera", "enable Main Camera"}));
}

TEST_F(SceneFileTest, UnreadableSceneFilesFailWithALoggedError) {
    assets.Write("Scenes/NoRoots.json", R"({ "name": "NoRoots" })");
    assets.Write("Scenes/Broken.json", R"({ "roots": [ )");
    struct Case {
        std::string path;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"Scenes/Nowhere", "Scenes/Nowhere.json"},
        {"Scenes/NoRoots", "\"roots\""},
        {"Scenes/Broken", "Broken.json"},
    };
    // The scene isn't loaded through SceneManager and is shared by the cases, so the final count
    // of 0 covers roots left behind by any of them.
    platform::Scene scene("Loose", 7);
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier error from satisfying a later check.
        LogCapture log;
        EXPECT_FALSE(platform::SceneFromFile(c.path)(scene)) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.path;
    }
    EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
