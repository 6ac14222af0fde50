#include "game/game_setup.h"

#include <string>
#include <vector>

#include "game/actors/register_board_components.h"
#include "game/actors/register_elevator_components.h"
#include "game/actors/register_gate_components.h"
#include "game/actors/register_tile_components.h"
#include "game/actors/register_tutorial_components.h"
#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/app/screenshot.h"
#include "game/audio/audio_mgr.h"
#include "game/input/game_camera.h"
#include "game/render/register_render_components.h"
#include "game/ui/level_select.h"
#include "game/vehicles/register_path_components.h"
#include "game/vehicles/register_vehicle_components.h"
#include "game/world/env_spawner.h"
#include "game/world/level_importer.h"
#include "game/world/register_level_components.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

namespace qt {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    registry.Add<GameApp>("GameApp");
    registry.Add<Screenshot>("Screenshot");
    registry.Add<AudioMgr>("AudioMgr");
    registry.Add<GameCamera>("GameCamera");
    registry.Add<EnvSpawner>("EnvSpawner");
    registry.Add<LevelSelect>("LevelSelect");
    RegisterTileComponents(registry);
    RegisterLevelComponents(registry);
    RegisterPathComponents(registry);
    RegisterVehicleComponents(registry);
    RegisterGateComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterBoardComponents(registry);
    RegisterElevatorComponents(registry);
    RegisterRenderComponents(registry);
}

void InstallGame(const std::filesystem::path& levelsDir) {
    RegisterGameComponents(platform::ComponentRegistry::Get());
    std::vector<platform::BuildListEntry> scenes;
    scenes.push_back({"Main", platform::SceneFromFile("Scenes/Main")});
    // A level whose file is missing or broken loads as an empty board. No level follows
    // the last one, so the road out of it leads onto a lead-out road instead.
    for (int level = 1; level <= GameDefine::LevelNum; ++level) {
        scenes.push_back({"Level" + std::to_string(level),
                          LevelSceneBuilder(level, levelsDir, level == GameDefine::LevelNum)});
    }
    platform::SceneManager::SetBuildList(std::move(scenes));
}

}  // namespace qt
