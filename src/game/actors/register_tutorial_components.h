#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates the name of the tutorial actor: "LevelTutorial".
void RegisterTutorialComponents(platform::ComponentRegistry& registry);

}  // namespace qt
