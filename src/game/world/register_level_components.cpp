/*
 * Ties each component name to its C++ type; a name changed here must change in the templates that
 * use it too.
 */
#include "game/world/register_level_components.h"

#include "game/world/ornament.h"
#include "game/world/player_begin.h"
#include "game/world/touch_area.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterLevelComponents(platform::ComponentRegistry& registry) {
    registry.Add<PlayerBegin>("PlayerBegin");
    registry.Add<Ornament>("Ornament");
    registry.Add<TouchArea>("TouchArea");
}

}  // namespace qt
