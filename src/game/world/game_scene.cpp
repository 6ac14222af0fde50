#include "game/world/game_scene.h"

#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_counter.h"
#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/app/object_helper.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "game/input/gesture_recognizer.h"
#include "game/input/player_input.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_loader.h"
#include "game/world/link_helper.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace qt {

namespace {

// The player's car drives this much faster while the road to the next level is joined.
constexpr float kLinkedSpeedFactor = 1.35f;

// The interface's event system has already handed this frame's press to the
// element under it (it runs before any update): a press that a button, or
// another element that handles presses, takes is the interface's alone. A
// touch area passes its events on to the board, so a press there still counts;
// so does one on a graphic that handles no press (a panel fading out).
bool InterfaceTakesPress(platform::Vector2 screenPoint) {
    const platform::GameObject* target =
        platform::EventSystem::current().PressTargetAt(screenPoint);
    return target != nullptr && target->GetComponent<TouchArea>() == nullptr;
}

bool StandsAtRoadLevel(Actor& actor) {
    return actor.GetBBValue<BBValue_Int>(BBKey::RoadState).value ==
           static_cast<int>(RoadState::ElevatorRise);
}

// Whether the car's current path lies on the cell with that index.
bool DrivesOn(Vehicle* vehicle, int gridIndex) {
    if (vehicle == nullptr) {
        return false;
    }
    const PathInfo* current = vehicle->GetPathInfo(BBKey::CurrentPathInfo);
    return current != nullptr && current->m_GridIndex == gridIndex;
}

void EnableBoxCollider(platform::Transform* marker, bool enabled) {
    if (marker == nullptr) {
        return;
    }
    if (auto* box = marker->gameObject().GetComponent<platform::BoxCollider>()) {
        box->set_enabled(enabled);
    }
}

// Every layer but the pick-ups' and the interface's.
std::uint32_t TouchRayMask() {
    std::uint32_t mask = platform::LayerMask::kEverything;
    for (const int layer : {GameDefine::PropsLayer, GameDefine::UILayer}) {
        if (layer >= 0) {
            mask &= ~(1u << static_cast<unsigned>(layer));
        }
    }
    return mask;
}

}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

void GameScene::Update() {
    UpdateTouchEvent();
    if (m_ActiveLevel != nullptr) {
        m_ActiveLevel->OnUpdate();
    }
    m_LinkedNextStation = false;
    if (Player* player = m_Player.get()) {
        player->OnUpdate();
        m_LinkedNextStation = m_LinkHelper.IsLinkedNextStation();
        const float factor = m_LinkedNextStation ? kLinkedSpeedFactor : 1.0f;
        player->GetBBValue<BBValue_Float>(BBKey::MaxVelocity).value = player->moveVelocity * factor;
    }
    if (Player* player = m_Player.get(); player != nullptr && m_ActiveLevel != nullptr) {
        const float z = player->transform().position().z;
        m_PlayerWasInLevel =
            m_PlayerWasInLevel || (z >= static_cast<float>(m_ActiveLevel->m_BeginLine) &&
                                   z <= static_cast<float>(m_ActiveLevel->m_EndLine + 1));
    }
    if (!m_PlayerWasInLevel || !IsLevelEnd()) {
        return;
    }
    // A star picked up on the last lines may still be flying toward the counter (longer on
    // a wide screen); it was collected, so it counts before the stars are recorded.
    m_ActiveLevel->FinishCollections();
    PlayerInfo& info = GameContext::PlayerInfo();
    const int level = GameContext::Level();
    const int recordCount = static_cast<int>(info.m_LevelInfo.size());
    if (level >= 1 && level <= recordCount) {
        LevelInfo& record = info.m_LevelInfo[static_cast<std::size_t>(level - 1)];
        const int stars = GameContext::PlayerState().m_Star;
        if (stars > record.m_StarNum) {
            record.m_StarNum = stars;
            info.UpdateStarCount();
        }
    }
    if (level >= 1 && level < recordCount) {
        info.m_LevelInfo[static_cast<std::size_t>(level)].m_Locked = false;
    }
    info.Save();
    GameContext::ShowLevelPanel();
}

void GameScene::UpdateLevelInfo() {
    const int level = GameContext::Level();
    m_ActiveLevel = GetLevel(level);
    m_PlayerWasInLevel = false;
    m_LevelBegin = m_ActiveLevel != nullptr ? m_ActiveLevel->m_PlayerBegin.get() : nullptr;
    const GameLevel* next = GetLevel(level + 1);
    m_LevelEnd = next != nullptr ? next->m_PlayerBegin.get() : nullptr;

    // The start of the level in play lets the car go; the next level's start holds it.
    EnableBoxCollider(m_LevelBegin.get(), false);
    EnableBoxCollider(m_LevelEnd.get(), true);

    if (!m_Player) {
        platform::GameObject* made = ObjectHelper::CreateSceneObject(GameDefine::PlayerTemplate);
        Player* player = made != nullptr ? made->GetComponent<Player>() : nullptr;
        if (player == nullptr) {
            // Not a car: nothing would ever destroy the stray copy.
            ObjectHelper::Destory(made);
        } else {
            m_Player = player;
            if (platform::Transform* begin = m_LevelBegin.get()) {
                player->transform().set_position(begin->position());
                player->transform().set_rotation(begin->rotation());
            }
            player->Init();
            player->UpdatePose();
        }
    }
    GameContext::PlayerInput().Reset();
}

void GameScene::Restart() {
    if (m_ActiveLevel != nullptr) {
        m_ActiveLevel->Restart();
    }
    if (Player* player = m_Player.get()) {
        if (platform::Transform* begin = m_LevelBegin.get()) {
            // The car may have turned on the way; it starts facing the marker's way again.
            player->transform().set_position(begin->position());
            player->transform().set_rotation(begin->rotation());
        }
        player->UpdatePose();
    }
    m_PlayerWasInLevel = false;
    GameContext::PlayerState().Clear();
}

void GameScene::RemoveAndUnloadLevel(int index) {
    for (auto it = m_Levels.begin(); it != m_Levels.end(); ++it) {
        if ((*it)->m_LevelIndex != index) {
            continue;
        }
        if (m_ActiveLevel == it->get()) {
            m_ActiveLevel = nullptr;
        }
        m_Levels.erase(it);
        GameContext::LevelLoader().Unload(index);
        return;
    }
}

void GameScene::Destory() {
    for (const auto& level : m_Levels) {
        GameContext::LevelLoader().Unload(level->m_LevelIndex);
    }
    m_Levels.clear();
    m_ActiveLevel = nullptr;
    m_PlayerWasInLevel = false;
    m_LevelBegin.reset();
    m_LevelEnd.reset();
    GameContext::GridSystem().Clear();
    if (Player* player = m_Player.get()) {
        ObjectHelper::Destory(&player->gameObject());
    }
    // Destruction waits for the end of the frame; the car counts as gone now.
    m_Player.reset();
}

void GameScene::OnTouchEvent(TouchArea::Message message, platform::PointerEventData& eventData) {
    (void)message;
    (void)eventData;
}

bool GameScene::IsLevelEnd() const {
    Player* player = m_Player.get();
    if (player == nullptr || m_ActiveLevel == nullptr) {
        return false;
    }
    if (player->GetBBValue<BBValue_Bool>(BBKey::Break).value) {
        return false;
    }
    return player->GetPostion().z > static_cast<float>(m_ActiveLevel->m_EndLine + 1);
}

GameLevel* GameScene::GetLevel(int levelIndex) const {
    for (const auto& level : m_Levels) {
        if (level->m_LevelIndex == levelIndex) {
            return level.get();
        }
    }
    return nullptr;
}

void GameScene::UpdateTouchEvent() {
    if (!GameContext::HasInstance()) {
        return;
    }
    const GestureRecognizer& gesture = GameContext::GestureRecognizer();
    if (gesture.m_Type != GestureRecognizer::Type::gT_Click) {
        return;
    }
    if (InterfaceTakesPress(gesture.m_ClickPosition)) {
        return;
    }
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const platform::Ray ray =
        camera->ScreenPointToRay({gesture.m_ClickPosition.x, gesture.m_ClickPosition.y, 0.0f});
    const int hitCount =
        platform::Physics::Raycast(ray, m_RaycastHitCache.data(), kRaycastHitCapacity,
                                   platform::Mathf::Infinity, TouchRayMask());
    if (hitCount <= 0) {
        return;
    }

    // The hits come nearest first. The tile under the finger is the nearest one at road
    // level: a falling board or a lowered lift seen through the ray does not take the tap
    // from the tile in front of it, nor does the tile behind one whose far edge was tapped.
    GridSystem& grid = GameContext::GridSystem();
    Vehicle* hitVehicle = nullptr;
    Grid* atRoadLevel = nullptr;
    Grid* firstHit = nullptr;
    for (int i = 0; i < hitCount; ++i) {
        const platform::Collider* collider =
            m_RaycastHitCache[static_cast<std::size_t>(i)].collider;
        Actor* actor = collider != nullptr ? collider->gameObject().GetComponent<Actor>() : nullptr;
        if (actor == nullptr) {
            continue;
        }
        if (auto* vehicle = dynamic_cast<Vehicle*>(actor)) {
            // A car on the ray takes the tap, wherever it lies along it.
            hitVehicle = vehicle;
            break;
        }
        if (atRoadLevel == nullptr && dynamic_cast<Road*>(actor) != nullptr &&
            StandsAtRoadLevel(*actor)) {
            atRoadLevel = grid.GetGrid(actor);
        }
        if (firstHit == nullptr) {
            firstHit = grid.GetGrid(actor);
        }
    }
    Grid* chosen = atRoadLevel != nullptr ? atRoadLevel : firstHit;

    if (hitVehicle != nullptr) {
        if (StandsAtRoadLevel(*hitVehicle)) {
            hitVehicle->GetBBValue<BBValue_Bool>(BBKey::Touch).value = true;
        }
        return;
    }
    if (chosen == nullptr || m_ActiveLevel == nullptr) {
        return;
    }
    if (Road* road = chosen->m_Road.get()) {
        // Never turn a tile under a car, nor one a car is driving on.
        if (VehicleCounter::HasVehicles(*road)) {
            return;
        }
        const int roadIndex = GridCells::GetIndex(road->transform().position());
        for (const platform::Ref<Vehicle>& vehicle : m_ActiveLevel->m_Vehicles) {
            if (DrivesOn(vehicle.get(), roadIndex)) {
                return;
            }
        }
        if (DrivesOn(m_Player.get(), roadIndex) || !StandsAtRoadLevel(*road)) {
            return;
        }
        road->GetBBValue<BBValue_Bool>(BBKey::Touch).value = true;
    }
    // A star turns with its tile.
    if (Props* props = chosen->m_Props.get()) {
        if (StandsAtRoadLevel(*props)) {
            props->GetBBValue<BBValue_Bool>(BBKey::Touch).value = true;
        }
    }
}

Player* GameScene::PlayerCar() const {
    return m_Player.get();
}

int GameScene::ActiveBeginLine() const {
    return m_ActiveLevel != nullptr ? m_ActiveLevel->m_BeginLine : 0;
}

std::span<const platform::Ref<Elevator>> GameScene::ActiveElevators() const {
    if (m_ActiveLevel == nullptr) {
        return {};
    }
    return m_ActiveLevel->m_Elevator;
}

std::span<const platform::Ref<Vehicle>> GameScene::ActiveVehicles() const {
    if (m_ActiveLevel == nullptr) {
        return {};
    }
    return m_ActiveLevel->m_Vehicles;
}

const ActorInfo* GameScene::AssembledPose(const Actor* actor) const {
    return m_ActiveLevel != nullptr ? m_ActiveLevel->FindActorInfo(actor) : nullptr;
}

}  // namespace qt
