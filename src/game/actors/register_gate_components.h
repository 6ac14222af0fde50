#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates the names of the gate, the sign and the decoration components:
// "LevelGate", "LevelSign", "Rotator", "DoorSwing".
void RegisterGateComponents(platform::ComponentRegistry& registry);

}  // namespace qt
