#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/game_fixture.h"
#include "game/progress/player_info.h"
#include "game/ui/level_select.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/level_importer.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "testing/temp_folder.h"

namespace level_testing {

using platform::Json;

// A scene builder that makes its roots from inline descriptions (which may copy
// templates), as a level scene file would.
inline platform::SceneBuilder RootsOf(std::vector<Json> roots) {
    return [roots = std::move(roots)](platform::Scene& scene) {
        for (const Json& root : roots) {
            platform::InstantiateDescription(root, "test level", &scene);
        }
        return true;
    };
}

// A root copying a template at a level-local place.
inline Json Placed(std::string_view templatePath, float x, float z, float yaw = 0.0f) {
    return Json{{"template", std::string(templatePath)},
                {"position", {x, 0.0f, z}},
                {"euler", {0.0f, yaw, 0.0f}}};
}

// The whole game with a build list of level scenes chosen by the test: level n
// builds with the n-th builder given, every other level is an empty board.
class LevelWorldTest : public game_testing::GameTest {
  protected:
    void UseLevels(std::vector<platform::SceneBuilder> builders) {
        std::vector<platform::BuildListEntry> entries;
        entries.push_back({"Main", nullptr});  // already loaded; never built again
        for (int level = 1; level <= qt::GameDefine::LevelNum; ++level) {
            const std::size_t slot = static_cast<std::size_t>(level - 1);
            platform::SceneBuilder build = slot < builders.size() ? builders[slot] : nullptr;
            entries.push_back({"Level" + std::to_string(level), std::move(build)});
        }
        platform::SceneManager::SetBuildList(std::move(entries));
    }

    // Level files written to a folder of the test, "level01.json" on.
    void UseLevelFiles(const std::vector<std::string>& texts) {
        std::vector<platform::SceneBuilder> builders;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            std::ofstream(LevelPath(level)) << texts[i];
            builders.push_back(qt::LevelSceneBuilder(level, levels_.path()));
        }
        UseLevels(std::move(builders));
    }

    // The levels shipped with the game's assets.
    void UseShippedLevels(int count) {
        std::vector<platform::SceneBuilder> builders;
        for (int level = 1; level <= count; ++level) {
            builders.push_back(qt::LevelSceneBuilder(level));
        }
        UseLevels(std::move(builders));
    }

    std::filesystem::path LevelPath(int level) const {
        // Room for any int: g++ checks the buffer against the widest one.
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", level);
        return levels_.path() / name;
    }

    // Loads the level's scene and assembles it, as the level loader does.
    qt::GameLevel& Assemble(int level) {
        platform::SceneManager::LoadScene(level);
        auto& levels = qt::GameApp::GameScene().m_Levels;
        levels.push_back(std::make_unique<qt::GameLevel>(level));
        qt::GameLevel& assembled = *levels.back();
        assembled.Init();
        return assembled;
    }

    // Enters the level from the level select screen and waits until play runs.
    void EnterAndPlay(int level) {
        qt::PlayerInfo& info = qt::GameApp::PlayerInfo();
        info.m_LevelInfo[static_cast<std::size_t>(level - 1)].m_Locked = false;
        Seconds(1.0f);
        qt::PhotoSlot slot;
        slot.m_LevelIndex = level - 1;
        ASSERT_EQ(qt::LevelSelect::EnterLevel(slot), qt::LevelSelect::EnterResult::Entered);
        Seconds(1.0f);
        ASSERT_TRUE(IsPlaying());
    }

    static bool IsPlaying() {
        return dynamic_cast<qt::LevelUpdateState*>(
                   qt::SingletonProvider<qt::PlayingState>::Instance().GetGameState()) != nullptr &&
               dynamic_cast<qt::PlayingState*>(SceneInner()) != nullptr;
    }
    static qt::GameState* SceneInner() {
        return qt::SingletonProvider<qt::SceneState>::Instance().GetGameState();
    }

    // A finger on the screen point over a world point for one frame, lifted in the next.
    void TapWorld(platform::Vector3 world) {
        const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(world);
        const platform::Vector2 point(screen.x, screen.y);
        platform::InputFeed::MouseMove(point);
        platform::InputFeed::MouseButton(0, true, point);
        Frame();
        platform::InputFeed::MouseButton(0, false, point);
        Frame();
    }
    // A tap on the top of the tile of a grid cell.
    void TapCell(int column, int line) {
        TapWorld({static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.5f});
    }

    static bool Key(qt::Actor& actor, qt::BBKey key) {
        return actor.GetBBValue<qt::BBValue_Bool>(key).value;
    }

    testing_support::TempFolder levels_;
};

}  // namespace level_testing
