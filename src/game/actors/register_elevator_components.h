#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates the lift component names: "Elevator", "ElevatorHandle", "ClipPose".
void RegisterElevatorComponents(platform::ComponentRegistry& registry);

}  // namespace qt
