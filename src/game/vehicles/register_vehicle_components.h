#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates "Vehicle", "Player" and "CollisionDetector".
void RegisterVehicleComponents(platform::ComponentRegistry& registry);

}  // namespace qt
