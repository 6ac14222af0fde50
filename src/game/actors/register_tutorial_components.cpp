/*
 * Ties one template string to the LevelTutorial type in the registry the caller passes.
 */
#include "game/actors/register_tutorial_components.h"

#include "game/actors/level_tutorial.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterTutorialComponents(platform::ComponentRegistry& registry) {
    registry.Add<LevelTutorial>("LevelTutorial");
}

}  // namespace qt
