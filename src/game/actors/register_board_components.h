#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches templates the falling board's component name: "Board".
void RegisterBoardComponents(platform::ComponentRegistry& registry);

}  // namespace qt
