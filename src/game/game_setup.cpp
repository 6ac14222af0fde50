#include "game/game_setup.h"

#include <string>
#include <vector>

#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/input/game_camera.h"
#include "game/ui/level_select.h"
#include "game/world/env_spawner.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

namespace qt {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    registry.Add<GameApp>("GameApp");
    registry.Add<AudioMgr>("AudioMgr");
    registry.Add<GameCamera>("GameCamera");
    registry.Add<EnvSpawner>("EnvSpawner");
    registry.Add<LevelSelect>("LevelSelect");
}

void InstallGame(const std::filesystem::path& levelsDir) {
    (void)levelsDir;
    RegisterGameComponents(platform::ComponentRegistry::Get());
    std::vector<platform::BuildListEntry> scenes;
    scenes.push_back({"Main", platform::SceneFromFile("Scenes/Main")});
    for (int level = 1; level <= GameDefine::LevelNum; ++level) {
        const std::string path = "Scenes/Level" + std::to_string(level);
        // A level whose scene file is not written yet loads as an empty board.
        platform::SceneBuilder build = [path](platform::Scene& scene) {
            if (!platform::Resources::Resolve(path, ".json")) {
                return true;
            }
            return platform::SceneFromFile(path)(scene);
        };
        scenes.push_back({"Level" + std::to_string(level), std::move(build)});
    }
    platform::SceneManager::SetBuildList(std::move(scenes));
}

}  // namespace qt
