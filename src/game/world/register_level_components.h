#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates the level's component names: "PlayerBegin", "Ornament",
// "TouchArea".
void RegisterLevelComponents(platform::ComponentRegistry& registry);

}  // namespace qt
