/*
 * Ties the strings for road, LeadOut, vehicle counter and pick-up to their types, so one call
 * makes all four known to the registry.
 */
#include "game/actors/register_tile_components.h"

#include "game/actors/lead_out.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_counter.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterTileComponents(platform::ComponentRegistry& registry) {
    registry.Add<Road>("Road");
    registry.Add<LeadOut>("LeadOut");
    registry.Add<VehicleCounter>("VehicleCounter");
    registry.Add<Props>("Props");
}

}  // namespace qt
