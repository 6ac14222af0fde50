#include "game/app/game_event.h"

#include "game/actors/crash_info.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/progress/player_state.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/apart_helper.h"
#include "game/world/board/grid_system.h"
#include "game/world/board/road_join.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace qt {

namespace {

// Farther apart than this, two road tiles are not neighbours at the same height.
constexpr float kLinkedDistance = 1.01f;

void SetBreak(Actor& vehicle) {
    vehicle.GetBBValue<BBValue_Bool>(BBKey::Break).value = true;
}

void ClearCollisionInfo(Actor& vehicle) {
    vehicle.GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Reset();
}

void SetCrash() {
    if (GameContext::HasInstance()) {
        GameContext::PlayerState().m_Crash = true;
    }
}

Vehicle* OtherVehicle(const platform::Collider& collider) {
    return collider.gameObject().GetComponentInParent<Vehicle>();
}

bool IsCollisionMesh(const platform::Collider& collider) {
    return APartHelper::GetAPartType(&collider.gameObject()) == APartType::CollisionMesh;
}

// The player's car brakes at another car's body, before its sensor can reach that car's
// collision mesh; but one step of a long frame can carry the sensor through the body into the
// mesh at once, and how far depends on the frame time. So a collision mesh in the sensor is a
// crash only when the other car ran into the player's car: it is driving toward it and does
// not see it (a car whose own sensor meets the player's car brakes for it, head-on as from
// behind). A car that stands, or drives away ahead, was run into and only stops the player.
bool RunsInto(Vehicle& other, const Player& player) {
    if (other.GetBBValue<BBValue_Float>(BBKey::MoveVelocity).value <= 0.0f) {
        return false;
    }
    const platform::Vector3 towardPlayer =
        player.transform().position() - other.transform().position();
    if (platform::Vector3::Dot(other.transform().forward(), towardPlayer) <= 0.0f) {
        return false;
    }
    return !other.SensorMeets(player);
}

}  // namespace

void GameEvent::Init() {
    m_Processors[static_cast<int>(EType::None)] = nullptr;
    m_Processors[static_cast<int>(EType::ActorCollision)] = [this](const EventPayload& payload) {
        OnActorCollision(payload);
    };
    m_Processors[static_cast<int>(EType::PropsJumpUpFinished)] =
        [this](const EventPayload& payload) { OnPropsJumpUpFinished(payload); };
}

void GameEvent::Process(EType type, const EventPayload& payload) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(m_Processors.size())) {
        return;
    }
    if (const Processor& processor = m_Processors[index]) {
        processor(payload);
    }
}

void GameEvent::OnActorCollision(const EventPayload& payload) {
    const auto* info = dynamic_cast<const EActorCollisionInfo*>(&payload);
    if (info == nullptr || info->m_Actor == nullptr || info->m_CollisionInfo == nullptr) {
        return;
    }
    Actor& actor = *info->m_Actor;
    const platform::Collider& collider = *info->m_CollisionInfo;
    const int layer = collider.gameObject().layer();
    Actor* touched = collider.gameObject().GetComponent<Actor>();

    if (auto* player = dynamic_cast<Player*>(&actor)) {
        if (layer == GameDefine::StationLayer) {
            SetBreak(*player);
            SetCrash();
        } else if (layer == GameDefine::VehicleLayer) {
            Vehicle* other = OtherVehicle(collider);
            if (IsValidCollision(player, other)) {
                if (IsCollisionMesh(collider) && RunsInto(*other, *player)) {
                    SetCrash();
                }
                SetBreak(*player);
            } else {
                ClearCollisionInfo(*player);
                platform::Log::Info("321321");
            }
        } else if (layer == GameDefine::PropsLayer) {
            // The player's car picks the star up.
            if (touched != nullptr) {
                touched->GetBBValue<BBValue_Bool>(BBKey::JumpUp).value = true;
            }
            ClearCollisionInfo(*player);
        }
        return;
    }
    if (auto* vehicle = dynamic_cast<Vehicle*>(&actor)) {
        if (layer == GameDefine::VehicleLayer) {
            if (IsValidCollision(vehicle, OtherVehicle(collider))) {
                SetBreak(*vehicle);
            } else {
                ClearCollisionInfo(*vehicle);
            }
        } else if (layer == GameDefine::StationLayer) {
            SetBreak(*vehicle);
        } else if (layer == GameDefine::PropsLayer) {
            // Any other car crushes the star instead.
            if (touched != nullptr) {
                if (auto* crash =
                        touched->GetBBValue<BBValue_Object>(BBKey::CrashInfo).Get<CrashInfo>()) {
                    crash->m_Collider = vehicle;
                }
            }
            ClearCollisionInfo(*vehicle);
        }
    }
}

void GameEvent::OnPropsJumpUpFinished(const EventPayload& payload) {
    const auto* info = dynamic_cast<const EJumpUpFinished*>(&payload);
    if (info == nullptr) {
        return;
    }
    auto* props = dynamic_cast<Props*>(info->m_Actor);
    if (props == nullptr) {
        return;
    }
    if (props->propsType == PropsType::Star && GameContext::HasInstance()) {
        GameContext::PlayerState().m_Star += 1;
    }
    // Stays registered with its level; a restart shows it again.
    props->gameObject().SetActive(false);
}

bool GameEvent::IsValidCollision(const Vehicle* first, const Vehicle* second) const {
    if (first == nullptr || second == nullptr) {
        return false;
    }
    const int firstIndex = GridCells::GetIndex(first->transform().position());
    const int secondIndex = GridCells::GetIndex(second->transform().position());
    return firstIndex == secondIndex || IsLinked(firstIndex, secondIndex);
}

bool GameEvent::IsLinked(int gridIndex1, int gridIndex2) const {
    if (!GameContext::HasInstance()) {
        return false;
    }
    GridSystem& grid = GameContext::GridSystem();
    const Grid* slot1 = grid.GetGrid(gridIndex1);
    const Grid* slot2 = grid.GetGrid(gridIndex2);
    if (slot1 == nullptr || slot2 == nullptr) {
        return false;
    }
    const Road* road1 = slot1->m_Road.get();
    const Road* road2 = slot2->m_Road.get();
    if (road1 == nullptr || road2 == nullptr) {
        return false;
    }
    const platform::Vector3 d = road2->transform().position() - road1->transform().position();
    // A height difference counts: a raised elevator does not join its neighbour.
    if (d.magnitude() > kLinkedDistance) {
        return false;
    }
    const TweenPath* path1 = road1->gameObject().GetComponent<TweenPath>();
    const TweenPath* path2 = road2->gameObject().GetComponent<TweenPath>();
    if (path1 == nullptr || path2 == nullptr) {
        return false;
    }
    return RoadJoin::Joins(path1->Ends(), TweenPath::GetEdgeFromDirection(d.normalized()),
                           path2->Ends());
}

}  // namespace qt
