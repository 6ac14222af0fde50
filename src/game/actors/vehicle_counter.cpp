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

// A car whose collider touches a counting volume, and the tile that the volume counts for.
struct VehicleContact {
    Vehicle* vehicle = nullptr;
    Actor* tile = nullptr;
};

// Both null unless `other` belongs to a car and the counter sits on (or under) a tile.
VehicleContact FindVehicleContact(platform::GameObject& counter, platform::Collider& other) {
    Vehicle* vehicle = other.gameObject().GetComponent<Vehicle>();
    if (vehicle == nullptr) {
        return {};
    }
    Actor* tile = counter.GetComponentInParent<Actor>();
    if (tile == nullptr) {
        return {};
    }
    return {vehicle, tile};
}

}  // namespace

void VehicleCounter::Start() {
    if (Actor* tile = gameObject().GetComponentInParent<Actor>()) {
        TakeList(*tile);
    }
}

void VehicleCounter::OnTriggerEnter(platform::Collider& other) {
    const VehicleContact contact = FindVehicleContact(gameObject(), other);
    if (contact.tile == nullptr) {
        return;
    }
    VehicleList& list = TakeList(*contact.tile);
    ForgetGone(list);
    if (std::find(list.begin(), list.end(), contact.vehicle) == list.end()) {
        list.emplace_back(contact.vehicle);
    }
}

void VehicleCounter::OnTriggerExit(platform::Collider& other) {
    const VehicleContact contact = FindVehicleContact(gameObject(), other);
    if (contact.tile == nullptr) {
        return;
    }
    VehicleList& list = TakeList(*contact.tile);
    const auto found = std::find(list.begin(), list.end(), contact.vehicle);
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
