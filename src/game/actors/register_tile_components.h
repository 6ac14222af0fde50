#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates the tile component names: "Road", "VehicleCounter", "Props".
void RegisterTileComponents(platform::ComponentRegistry& registry);

}  // namespace qt
