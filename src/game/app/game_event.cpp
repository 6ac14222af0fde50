/*
 * Turns contacts on the board into changes of state: cars brake, the player's car crashes, stars
 * are picked up, crushed or counted. Init fills a table indexed by EType, and Process runs the
 * matching handler before it returns; until Init has run the entries are empty and events vanish
 * silently. The handlers mostly write blackboard values on the actors (Break, CollisionInfo,
 * JumpUp, CrashInfo), plus the crash flag and star count in PlayerState. A pick-up takes two
 * events: the contact sets JumpUp on the star, and the later PropsJumpUpFinished counts and hides
 * it.
 */
#include "game/app/game_event.h"

#include "game/actors/crash_info.h"
#include "game/actors/props.h"
#include "game/app/context.h"
#include "game/app/game_define.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/progress/player_state.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "game/vehicles/vehicle_contact.h"
#include "game/world/apart_helper.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace qt {

namespace {

void SetBreak(Actor& vehicle) {
    vehicle.GetBBValue<BBValue_Bool>(BBKey::Break).value = true;
}

// Forgets the recorded contact but leaves Break as it was, for contacts that must not stop the
// car.
void ClearCollisionInfo(Actor& vehicle) {
    vehicle.GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Reset();
}

// The player's car has crashed: shown once, where it happens, until the crash clears.
void SetCrash(Player& player) {
    if (!GameContext::HasInstance()) {
        return;
    }
    // Stays true after the first crash contact, so later ones skip ShowCrash;
    // PlayingState::OnEnter sets it back to false.
    bool& crashed = GameContext::PlayerState().m_Crash;
    if (!crashed) {
        player.ShowCrash();
    }
    crashed = true;
}

// Searches up the parents because a car's collider may sit on a child object. Null when the
// collider belongs to no car.
Vehicle* OtherVehicle(const platform::Collider& collider) {
    return collider.gameObject().GetComponentInParent<Vehicle>();
}

bool IsCollisionMesh(const platform::Collider& collider) {
    return APartHelper::GetAPartType(&collider.gameObject()) == APartType::CollisionMesh;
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
    // Count itself (3) is rejected too: the table's last index is 2.
    if (index < 0 || index >= static_cast<int>(m_Processors.size())) {
        return;
    }
    if (const Processor& processor = m_Processors[index]) {
        processor(payload);
    }
}

void GameEvent::OnActorCollision(const EventPayload& payload) {
    const auto* info = dynamic_cast<const EActorCollisionInfo*>(&payload);
    // A payload of another type casts to null and is dropped here, as is a contact without an
    // actor or collider.
    if (info == nullptr || info->m_Actor == nullptr || info->m_CollisionInfo == nullptr) {
        return;
    }
    Actor& actor = *info->m_Actor;
    const platform::Collider& collider = *info->m_CollisionInfo;
    const int layer = collider.gameObject().layer();
    Actor* touched = collider.gameObject().GetComponent<Actor>();

    // The player's car is also a Vehicle, so it has to be tested first; the return at the end of
    // this branch keeps the rules for other cars from running on it as well.
    if (auto* player = dynamic_cast<Player*>(&actor)) {
        // Touching a station counts as a crash for the player's car, while the other cars below
        // only brake for it.
        if (layer == GameDefine::StationLayer) {
            SetBreak(*player);
            SetCrash(*player);
        } else if (layer == GameDefine::VehicleLayer) {
            // The sensor meets a car's body box first and brakes; only a sensor that
            // reaches the smaller collision mesh inside it crashes. A drive step never
            // reaches across the gap between the two (see PlayPathNode).
            if (IsValidCollision(player, OtherVehicle(collider))) {
                if (IsCollisionMesh(collider)) {
                    SetCrash(*player);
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
                // Null when the star holds no CrashInfo; the star then stays as it is, but the car
                // still forgets the contact.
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
    // Only stars raise the count, by one per event, but props of other types are hidden below just
    // the same.
    if (props->propsType == PropsType::Star && GameContext::HasInstance()) {
        GameContext::PlayerState().m_Star += 1;
    }
    // Stays registered with its level; a restart shows it again.
    props->gameObject().SetActive(false);
}

bool GameEvent::IsValidCollision(const Vehicle* first, const Vehicle* second) const {
    return VehicleContact::CarsMeet(first, second);
}

bool GameEvent::IsLinked(int gridIndex1, int gridIndex2) const {
    return VehicleContact::CellsJoin(gridIndex1, gridIndex2);
}

}  // namespace qt
