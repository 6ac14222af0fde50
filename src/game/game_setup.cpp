/*
 * Links the component names used in scene data to their C++ classes and gives the scene manager
 * its list of scenes. One table, kGameComponents, feeds both the registration and the list of
 * names, so the two cannot drift apart. InstallGame is the entry point: it fills the registry
 * first, so that the names are known before the scene list is set, and then builds that list with
 * the main scene in front and the levels in rising order.
 */
#include "game/game_setup.h"

#include <string>
#include <string_view>
#include <vector>

#include "game/actors/board.h"
#include "game/actors/clip_pose.h"
#include "game/actors/door_swing.h"
#include "game/actors/elevator.h"
#include "game/actors/elevator_handle.h"
#include "game/actors/lead_out.h"
#include "game/actors/level_gate.h"
#include "game/actors/level_sign.h"
#include "game/actors/level_tutorial.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/actors/rotator.h"
#include "game/actors/vehicle_counter.h"
#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/app/screenshot.h"
#include "game/audio/audio_mgr.h"
#include "game/input/game_camera.h"
#include "game/render/register_render_components.h"
#include "game/ui/ads_script.h"
#include "game/ui/hud.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_select.h"
#include "game/ui/photo_slot.h"
#include "game/ui/purchase.h"
#include "game/ui/tween_behaviour.h"
#include "game/vehicles/collision_detector.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/env_spawner.h"
#include "game/world/level_importer.h"
#include "game/world/ornament.h"
#include "game/world/player_begin.h"
#include "game/world/touch_area.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

namespace qt {

namespace {

// Gives every component class a function of one and the same signature, so that the table below
// can hold plain function pointers to differently typed registrations.
template <class T>
void AddComponent(platform::ComponentRegistry& registry, std::string_view name) {
    registry.Add<T>(std::string(name));
}

// Every component of the game that a template or a level scene can name, by that name.
struct GameComponent {
    // Views a string literal, which lives as long as the program, so the views that
    // GameComponentNames returns stay valid.
    std::string_view name;
    void (*add)(platform::ComponentRegistry&, std::string_view);
};

// A new component needs a row here to be registered and listed. The name is the key that scene
// data uses, so changing one means changing the data that mentions it; the class itself can be
// renamed freely as long as the string stays.
constexpr GameComponent kGameComponents[] = {
    // The root, and the long-lived components of the main scene.
    {"GameApp", &AddComponent<GameApp>},
    {"Screenshot", &AddComponent<Screenshot>},
    {"AudioMgr", &AddComponent<AudioMgr>},
    {"GameCamera", &AddComponent<GameCamera>},
    {"EnvSpawner", &AddComponent<EnvSpawner>},
    // The interface screens and what their templates carry.
    {"LevelSelect", &AddComponent<LevelSelect>},
    {"PhotoSlot", &AddComponent<PhotoSlot>},
    {"HUD", &AddComponent<HUD>},
    {"LevelPanel", &AddComponent<LevelPanel>},
    {"LevelPanelCue", &AddComponent<LevelPanelCue>},
    {"AdsScript", &AddComponent<AdsScript>},
    {"Purchase", &AddComponent<Purchase>},
    {"PanelToggle", &AddComponent<PanelToggle>},
    {"TweenPosition", &AddComponent<TweenPosition>},
    {"TweenRotation", &AddComponent<TweenRotation>},
    {"TweenScale", &AddComponent<TweenScale>},
    // Tiles and what lies on them.
    {"Road", &AddComponent<Road>},
    {"LeadOut", &AddComponent<LeadOut>},
    {"VehicleCounter", &AddComponent<VehicleCounter>},
    {"Props", &AddComponent<Props>},
    {"Board", &AddComponent<Board>},
    {"Elevator", &AddComponent<Elevator>},
    {"ElevatorHandle", &AddComponent<ElevatorHandle>},
    // The level around the board.
    {"PlayerBegin", &AddComponent<PlayerBegin>},
    {"Ornament", &AddComponent<Ornament>},
    {"TouchArea", &AddComponent<TouchArea>},
    {"ClipPose", &AddComponent<ClipPose>},
    {"LevelGate", &AddComponent<LevelGate>},
    {"LevelSign", &AddComponent<LevelSign>},
    {"Rotator", &AddComponent<Rotator>},
    {"DoorSwing", &AddComponent<DoorSwing>},
    {"LevelTutorial", &AddComponent<LevelTutorial>},
    // Roads and cars.
    {"TweenPath", &AddComponent<TweenPath>},
    {"Vehicle", &AddComponent<Vehicle>},
    {"Player", &AddComponent<Player>},
    {"CollisionDetector", &AddComponent<CollisionDetector>},
};

}  // namespace

// Covers the rows of the table alone; what RegisterRenderComponents adds is not in the result.
std::vector<std::string_view> GameComponentNames() {
    std::vector<std::string_view> names;
    for (const GameComponent& component : kGameComponents) {
        names.push_back(component.name);
    }
    return names;
}

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    for (const GameComponent& component : kGameComponents) {
        component.add(registry, component.name);
    }
    RegisterRenderComponents(registry);
}

void InstallGame(const std::filesystem::path& levelsDir) {
    RegisterGameComponents(platform::ComponentRegistry::Get());
    std::vector<platform::BuildListEntry> scenes;
    // Has to be the first entry: it takes index 0, so that each level's build index equals its
    // level number.
    scenes.push_back({"Main", platform::SceneFromFile("Scenes/Main")});
    // A level whose file is missing or broken loads as an empty board. No level follows
    // the last one, so the road out of it leads onto a lead-out road instead.
    for (int level = 1; level <= GameDefine::LevelNum; ++level) {
        // Level 3, for example, becomes "Level3" at build index 3. The last argument is true for
        // the final level alone, and the loop includes LevelNum itself, so that level is built
        // too.
        scenes.push_back({"Level" + std::to_string(level),
                          LevelSceneBuilder(level, levelsDir, level == GameDefine::LevelNum)});
    }
    // The list is handed over once, complete, and `scenes` is not used after the move.
    platform::SceneManager::SetBuildList(std::move(scenes));
}

}  // namespace qt
