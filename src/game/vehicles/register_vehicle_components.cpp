/*
 * Binds component names to their classes in the registry passed in; "Vehicle" and "Player" differ
 * in the behaviour tree they build.
 */
#include "game/vehicles/register_vehicle_components.h"

#include "game/vehicles/collision_detector.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterVehicleComponents(platform::ComponentRegistry& registry) {
    registry.Add<Vehicle>("Vehicle");
    registry.Add<Player>("Player");
    registry.Add<CollisionDetector>("CollisionDetector");
}

}  // namespace qt
