/*
 * Gathers the state of the running game into one JSON object. TakeSnapshot starts with the frame
 * count and clocks, adds the player's progress, canvases and decorative field, and merges in what
 * World collects about the scene: vehicles, road tiles and the active level's actors. The values
 * are read from the objects GameApp gives access to, so without a GameApp instance only the time
 * fields and an empty state list are written. A missing player, active level, gate or tutorial
 * appears as null, which keeps its key in place for whoever reads the snapshot.
 */
#include "runner/snapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/actors/board.h"
#include "game/actors/crash_info.h"
#include "game/actors/elevator.h"
#include "game/actors/level_gate.h"
#include "game/actors/level_gate_node.h"
#include "game/actors/level_tutorial.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_list.h"
#include "game/app/game_app.h"
#include "game/app/game_state.h"
#include "game/behaviour/bb_value.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/canvas_manager.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/env_spawner.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/local_clock.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "runner/ui_snapshot.h"

namespace runner {

using platform::Json;

// No state gives an empty string, so the result can be used without a null check.
std::string StateName(const qt::GameState* state) {
    return state != nullptr ? std::string(state->Name()) : std::string();
}

namespace {

// The current state of each machine, outer to inner.
Json StateChain() {
    Json chain = Json::array();
    const qt::GameState* state = qt::GameApp::GameState();
    // Each NestedState holds a machine of its own, so the walk goes one level in per round: a
    // scene that is being played gives the scene's name, then the playing state's. It ends at a
    // state that nests nothing or whose machine has no current state.
    while (state != nullptr) {
        chain.push_back(StateName(state));
        const auto* nested = dynamic_cast<const qt::NestedState*>(state);
        state = nested != nullptr ? nested->GetGameState() : nullptr;
    }
    return chain;
}

Json Vec3(platform::Vector3 v) {
    return Json::array({v.x, v.y, v.z});
}

// A missing path becomes JSON null, so "current" and "next" are present for each vehicle.
Json PathJson(const qt::PathInfo* path) {
    if (path == nullptr) {
        return nullptr;
    }
    return {{"grid", path->m_GridIndex}, {"exit", path->m_ExitEdge}};
}

// Used for the player's car and for the other vehicles alike, so both have the same keys. Position
// and direction come from the transform, the rest from the vehicle's keyed values.
Json VehicleJson(qt::Vehicle& vehicle) {
    using qt::BBKey;
    return {
        {"pos", Vec3(vehicle.transform().position())},
        {"forward", Vec3(vehicle.transform().forward())},
        {"speed", vehicle.GetBBValue<qt::BBValue_Float>(BBKey::MoveVelocity).value},
        {"max_speed", vehicle.GetBBValue<qt::BBValue_Float>(BBKey::MaxVelocity).value},
        {"moved", vehicle.GetBBValue<qt::BBValue_Float>(BBKey::MovedLength).value},
        {"current", PathJson(vehicle.GetPathInfo(BBKey::CurrentPathInfo))},
        {"next", PathJson(vehicle.GetPathInfo(BBKey::NextPathInfo))},
        {"stop", vehicle.GetBBValue<qt::BBValue_Bool>(BBKey::Stop).value},
        {"break", vehicle.GetBBValue<qt::BBValue_Bool>(BBKey::Break).value},
        {"road_state", vehicle.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value},
    };
}

// Every road tile on the grid, by grid index.
Json Tiles() {
    std::vector<std::pair<int, qt::Road*>> roads;
    for (auto& [index, slot] : qt::GameApp::GridSystem().m_GridSlots) {
        if (qt::Road* road = slot.m_Road.get()) {
            roads.emplace_back(index, road);
        }
    }
    // Pairs sort by their first member, so the tiles come out by rising grid index, whatever order
    // the slots are stored in. That keeps two snapshots comparable line by line.
    std::sort(roads.begin(), roads.end());
    // The level whose lines hold a grid index, 0 for none.
    const auto levelOf = [](int index) {
        const int line = index / 100;
        for (const auto& level : qt::GameApp::GameScene().m_Levels) {
            if (line >= level->m_BeginLine && line <= level->m_EndLine) {
                return level->m_LevelIndex;
            }
        }
        return 0;
    };
    Json tiles = Json::array();
    for (auto& [index, road] : roads) {
        using qt::BBKey;
        // A tile need not have a path; its entry and exit edges then read 0. In the same way a
        // tile without a vehicle list reports 0 vehicles.
        const qt::TweenPath* path = road->gameObject().GetComponent<qt::TweenPath>();
        const auto* onRoad =
            road->GetBBValue<qt::BBValue_Object>(BBKey::RoadOnVehicles).Get<qt::VehicleList>();
        tiles.push_back({
            {"grid", index},
            {"level", levelOf(index)},
            {"kind", std::string(road->KindName())},
            {"yaw", road->transform().eulerAngles().y},
            {"y", road->transform().position().y},
            {"busy", road->GetBBValue<qt::BBValue_Bool>(BBKey::Busy).value},
            {"entry", path ? path->m_EntryEdge : 0},
            {"exit", path ? path->m_ExitEdge : 0},
            {"road_state", road->GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value},
            {"vehicles_on", onRoad ? onRoad->size() : 0},
        });
    }
    return tiles;
}

// What a pick-up is doing: lying there, turning with its tile, flying to the
// counter, or knocked out by another car.
std::string PropsState(qt::Props& props) {
    using qt::BBKey;
    // The order of the tests is the order of precedence: a pick-up hit by a car reads "crushed"
    // even if it was also flying or turning. The crash record alone is not enough, its collider
    // must be set too.
    const auto* crash = props.GetBBValue<qt::BBValue_Object>(BBKey::CrashInfo).Get<qt::CrashInfo>();
    if (crash != nullptr && crash->m_Collider) {
        return "crushed";
    }
    if (props.GetBBValue<qt::BBValue_Bool>(BBKey::JumpUp).value) {
        return "collecting";
    }
    if (props.GetBBValue<qt::BBValue_Bool>(BBKey::Rotate).value) {
        return "turning";
    }
    return "idle";
}

// Worked out from where the actor stands now, so the cell follows an actor that moves.
int GridOf(const platform::Component& component) {
    return qt::GridCells::GetIndex(component.transform().position());
}

// The board actors of the active level beyond its road tiles.
void ActiveLevelActors(Json& world) {
    using qt::BBKey;
    const qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
    Json props = Json::array();
    Json lifts = Json::array();
    Json boards = Json::array();
    // Set before the level is looked at, so that both keys exist when there is no active level or
    // it has no gate or tutorial.
    world["gate"] = nullptr;
    world["tutorial"] = nullptr;
    if (level != nullptr) {
        for (const auto& ref : level->m_Props) {
            // References that no longer lead to an object are passed over, so the list can be
            // shorter than the level's own.
            if (qt::Props* star = ref.get()) {
                props.push_back(
                    {{"grid", GridOf(*star)},
                     {"pos", Vec3(star->transform().position())},
                     {"active", star->gameObject().activeInHierarchy()},
                     {"road_state", star->GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value},
                     {"state", PropsState(*star)}});
            }
        }
        for (const auto& ref : level->m_Elevator) {
            if (qt::Elevator* lift = ref.get()) {
                lifts.push_back(
                    {{"grid", GridOf(*lift)},
                     {"group", lift->groupID},
                     {"y", lift->transform().position().y},
                     {"road_state", lift->GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value},
                     {"busy", lift->GetBBValue<qt::BBValue_Bool>(BBKey::Busy).value}});
            }
        }
        for (const auto& ref : level->m_Roads) {
            // Boards are kept among the level's roads; the cast picks them out and also drops
            // empty references.
            if (auto* board = dynamic_cast<qt::Board*>(ref.get())) {
                // Either sign is enough: the flag covers a board that is falling but still active,
                // the inactive object one that has been switched off. Only the board's own switch
                // is read, not its parents'.
                const bool fell = !board->gameObject().activeSelf() ||
                                  board->GetBBValue<qt::BBValue_Bool>(BBKey::BoardFall).value;
                boards.push_back(
                    {{"grid", GridOf(*board)},
                     {"fell", fell},
                     {"road_state", board->GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value}});
            }
        }
        if (const qt::LevelGate* gate = level->m_LevelGate.get()) {
            // A gate without a node has step -1, and a missing collider reads the same as a
            // disabled one.
            const auto* collider = gate->gameObject().GetComponent<platform::BoxCollider>();
            world["gate"] = {{"step", gate->GateNode() ? gate->GateNode()->step() : -1},
                             {"collider_enabled", collider != nullptr && collider->enabled()}};
        }
        if (const qt::LevelTutorial* tutorial = level->m_LevelTutorial.get()) {
            bool hint = false;
            if (platform::GameObject* hud =
                    qt::GameApp::CanvasMgr().GetObject(qt::CanvasManager::Type::HUD)) {
                // One visible element is enough for a hint. Visibility includes the parents, so a
                // hidden HUD means no hint even if the elements themselves are switched on.
                for (const char* element : {"tutorialCircle", "tutorialFinger"}) {
                    platform::Transform* found = hud->transform().Find(element);
                    hint = hint || (found != nullptr && found->gameObject().activeInHierarchy());
                }
            }
            world["tutorial"] = {{"task", tutorial->CurrentTaskIndex()}, {"hint", hint}};
        }
    }
    world["props"] = std::move(props);
    world["lifts"] = std::move(lifts);
    world["boards"] = std::move(boards);
}

Json World() {
    const qt::GameScene& scene = qt::GameApp::GameScene();
    Json world;
    world["active_level"] =
        scene.m_ActiveLevel != nullptr ? Json(scene.m_ActiveLevel->m_LevelIndex) : Json(nullptr);
    Json loaded = Json::array();
    for (const auto& level : scene.m_Levels) {
        loaded.push_back({{"level", level->m_LevelIndex},
                          {"begin", level->m_BeginLine},
                          {"end", level->m_EndLine}});
    }
    world["levels_loaded"] = std::move(loaded);
    qt::Player* player = scene.m_Player.get();
    world["player"] = player != nullptr ? VehicleJson(*player) : Json(nullptr);
    Json vehicles = Json::array();
    if (scene.m_ActiveLevel != nullptr) {
        for (const auto& vehicle : scene.m_ActiveLevel->m_Vehicles) {
            // The player's car is written under "player", so it is left out here should the level
            // list it as well. Vehicles of other loaded levels do not appear.
            if (vehicle && vehicle.get() != player) {
                vehicles.push_back(VehicleJson(*vehicle));
            }
        }
    }
    world["vehicles"] = std::move(vehicles);
    world["tiles"] = Tiles();
    world["linked"] = scene.m_LinkedNextStation;
    ActiveLevelActors(world);
    return world;
}

Json Canvases() {
    // Indexed by the canvas type's number, so the names must stand in the order of
    // CanvasManager::Type and there must be one for each of its kTypeCount types.
    static constexpr const char* kNames[] = {"HUD", "LevelPanel", "LevelSelect", "Loading"};
    Json canvases = Json::array();
    for (int type = 0; type < qt::CanvasManager::kTypeCount; ++type) {
        Json entry = {{"name", kNames[type]}, {"active", false}, {"alpha", nullptr}};
        const platform::GameObject* root =
            qt::GameApp::CanvasMgr().GetObject(static_cast<qt::CanvasManager::Type>(type));
        if (root != nullptr) {
            entry["active"] = root->activeInHierarchy();
            // One Graphic under the root speaks for the whole canvas, which is enough to follow a
            // fade. Without a root or a Graphic the alpha stays null.
            if (auto* graphic = root->GetComponentInChildren<platform::Graphic>(true)) {
                entry["alpha"] = graphic->color().a;
            }
        }
        canvases.push_back(std::move(entry));
    }
    return canvases;
}

// The decorative field's three blocks: where each stands along z and whether it shows.
Json Field() {
    Json blocks = Json::array();
    const qt::EnvSpawner* field = qt::EnvSpawner::Instance;
    // Without a field the same two keys are written, with length 0 and no blocks.
    if (field == nullptr) {
        return Json{{"length", 0.0f}, {"blocks", blocks}};
    }
    for (const auto& group : field->m_InstancesParent) {
        if (const platform::Transform* block = group.get()) {
            blocks.push_back(
                {{"z", block->position().z}, {"active", block->gameObject().activeSelf()}});
        }
    }
    // The highest point any copy reaches as it bobs now, in world y.
    float top = -std::numeric_limits<float>::infinity();
    // The search starts from minus infinity so that heights below zero count as well. Copies
    // without an instance or a renderer do not take part.
    for (const auto& copies : field->m_Instances) {
        for (const qt::EnvSpawner::InstanceInfo& copy : copies) {
            const platform::Transform* instance = copy.m_Instance.get();
            const auto* renderer =
                instance != nullptr
                    ? instance->gameObject().GetComponentInChildren<platform::MeshRenderer>(true)
                    : nullptr;
            if (renderer != nullptr) {
                top = std::max(top, renderer->bounds().max().y);
            }
        }
    }
    Json field_json{{"length", field->m_Length}, {"blocks", std::move(blocks)}};
    // With no renderer found the value is still infinite, which JSON cannot express, so the key is
    // left out.
    if (std::isfinite(top)) {
        field_json["top"] = top;
    }
    return field_json;
}

}  // namespace

Json TakeSnapshot() {
    Json snapshot = {{"frame", platform::Time::frameCount()},
                     {"time", platform::Time::timeAsDouble()},
                     {"clock", platform::LocalClock::Current()->NowSeconds()}};
    // Returns early because everything below reads through GameApp.
    if (!qt::GameApp::HasInstance()) {
        snapshot["states"] = Json::array();
        return snapshot;
    }
    const qt::PlayerInfo& info = qt::GameApp::PlayerInfo();
    const qt::PlayerState& attempt = qt::GameApp::PlayerState();
    // One entry per level record, in the order of the records; the levels standing in the scene
    // are listed apart, as "levels_loaded".
    Json levels = Json::array();
    for (const qt::LevelInfo& record : info.m_LevelInfo) {
        levels.push_back({{"locked", record.m_Locked},
                          {"stars", record.m_StarNum},
                          {"condition", record.m_ConditionStarNum}});
    }
    snapshot["states"] = StateChain();
    // The level the app counts as current. It is read from another place than World's
    // "active_level", so the two need not agree at every moment.
    snapshot["level"] = qt::GameApp::instance->level;
    snapshot["bolts"] = info.m_Bolt;
    snapshot["stars_total"] = info.m_StarCount;
    // Stars and crash of the current attempt, kept apart from the saved total above.
    snapshot["run_stars"] = attempt.m_Star;
    snapshot["crash"] = attempt.m_Crash;
    snapshot["levels"] = std::move(levels);
    snapshot["canvases"] = Canvases();
    snapshot["field"] = Field();
    // World's keys land at the top level beside the others: the car is at "player", not
    // "world.player". New keys in World must therefore not reuse a name set above.
    snapshot.update(World());
    snapshot["ui"] = UiSnapshot();
    return snapshot;
}

}  // namespace runner
