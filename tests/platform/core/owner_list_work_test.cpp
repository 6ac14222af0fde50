// Loading and unloading a scene take each object out of its owner's list (a loaded child is
// made at the end of the root list, then placed under its parent; an unloaded root leaves
// its scene). That work has to grow with the objects, not with the objects times the length
// of the list they are in, or a long level takes quadratic time to load and to unload.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/engine_state.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene_file.h"
#include "platform/core/temp_assets.h"
#include "testing/engine_fixture.h"

namespace {

using platform::SceneManager;

struct Work {
    std::uint64_t load = 0;
    std::uint64_t unload = 0;
};

class OwnerListWorkTest : public testing_support::EngineTest {
  protected:
    void SetUp() override { platform::Resources::SetRoots({assets.root()}); }
    void TearDown() override {
        platform::Resources::UnloadAll();
        platform::Resources::SetRoots({});
    }

    // A level of `tiles` roots, each a tile with a collider and a counting volume that holds
    // a mesh, as a level file's tiles are built.
    void WriteLevel(const std::string& path, int tiles) {
        std::string text = R"({"name": "Level", "roots": [)";
        for (int tile = 0; tile < tiles; ++tile) {
            text += tile > 0 ? ", " : "";
            text += R"({"name": "Tile )" + std::to_string(tile) + R"(", "children": [)" +
                    R"({"name": "Collider"}, {"name": "Volume", "children": [{"name": "Mesh"}]}]})";
        }
        text += "]}";
        assets.Write(path + ".json", text);
    }

    Work LoadAndUnload(int tiles) {
        const std::string path = "Scenes/Level" + std::to_string(tiles);
        WriteLevel(path, tiles);
        SceneManager::SetBuildList({{"Main", [](platform::Scene&) { return true; }},
                                    {"Level", platform::SceneFromFile(path)}});
        const platform::EngineState& state = engine.state();
        Work work;
        std::uint64_t before = state.owner_list_steps;
        SceneManager::LoadSceneAsync(1);
        Frame();
        const platform::Scene* level = SceneManager::GetSceneByBuildIndex(1);
        EXPECT_NE(level, nullptr);
        EXPECT_EQ(level != nullptr ? level->rootCount() : 0u, static_cast<std::size_t>(tiles));
        work.load = state.owner_list_steps - before;
        before = state.owner_list_steps;
        SceneManager::UnloadSceneAsync(1);
        Frame();
        EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
        work.unload = state.owner_list_steps - before;
        return work;
    }

    core_resources_test::TempAssets assets;
};

TEST_F(OwnerListWorkTest, LoadingAndUnloadingFourTimesTheTilesTakesFourTimesTheWork) {
    const Work shorter = LoadAndUnload(50);
    const Work longer = LoadAndUnload(200);
    // Three children are placed for each tile and each tile leaves the scene once: the counts
    // are at least that, and at four times the tiles no more than four times as large (a
    // search or shift over the whole root list would make them about sixteen times).
    EXPECT_GE(shorter.load, 3u * 50u);
    EXPECT_GE(shorter.unload, 50u);
    EXPECT_LE(longer.load, 4 * shorter.load);
    EXPECT_LE(longer.unload, 4 * shorter.unload);
}

}  // namespace
