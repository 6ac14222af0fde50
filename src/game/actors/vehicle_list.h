#pragma once

#include <vector>

#include "platform/core/object.h"

namespace qt {

class Vehicle;

// The vehicles inside a tile's vehicle-counting volume, kept by the tile's blackboard under
// BBKey::RoadOnVehicles as a std::shared_ptr<VehicleList> (read it with
// BBValue_Object::Get<VehicleList>()). Each vehicle appears at most once.
using VehicleList = std::vector<platform::Ref<Vehicle>>;

}  // namespace qt
