#include "game/actors/vehicle_counter.h"

#include <algorithm>

#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace qt {
namespace {

// Room for the cars a tile ever holds at once, so entering never allocates in play.
constexpr std::size_t kListCapacity = 4;

// Drops entries whose vehicle is gone, so a stale handle never keeps a tile blocked.
void ForgetGone(VehicleList& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const platform::Ref<Vehicle>& vehicle) { return !vehicle; }),
               list.end());
}

}  // namespace

void VehicleCounter::OnTriggerEnter(platform::Collider& other) {
    Vehicle* vehicle = other.gameObject().GetComponent<Vehicle>();
    if (vehicle == nullptr) {
        return;
    }
    Actor* tile = gameObject().GetComponentInParent<Actor>();
    if (tile == nullptr) {
        return;
    }
    VehicleList& list = TakeList(*tile);
    ForgetGone(list);
    if (std::find(list.begin(), list.end(), vehicle) == list.end()) {
        list.emplace_back(vehicle);
    }
}

void VehicleCounter::OnTriggerExit(platform::Collider& other) {
    Vehicle* vehicle = other.gameObject().GetComponent<Vehicle>();
    if (vehicle == nullptr) {
        return;
    }
    Actor* tile = gameObject().GetComponentInParent<Actor>();
    if (tile == nullptr) {
        return;
    }
    VehicleList& list = TakeList(*tile);
    const auto found = std::find(list.begin(), list.end(), vehicle);
    if (found != list.end()) {
        list.erase(found);
    }
    ForgetGone(list);
}

VehicleList* VehicleCounter::GetVehicles(Actor& tile) {
    return tile.GetBBValue<BBValue_Object>(BBKey::RoadOnVehicles).Get<VehicleList>();
}

bool VehicleCounter::HasVehicles(Actor& tile) {
    const VehicleList* list = GetVehicles(tile);
    return list != nullptr &&
           std::any_of(list->begin(), list->end(),
                       [](const platform::Ref<Vehicle>& vehicle) { return bool(vehicle); });
}

VehicleList& VehicleCounter::TakeList(Actor& tile) {
    VehicleList& list =
        tile.GetBBValue<BBValue_Object>(BBKey::RoadOnVehicles).GetOrCreate<VehicleList>();
    if (list.capacity() < kListCapacity) {
        list.reserve(kListCapacity);
    }
    return list;
}

}  // namespace qt
