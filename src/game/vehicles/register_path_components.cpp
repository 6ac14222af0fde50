/*
 * Binds the name "TweenPath" to its class in the registry passed in.
 */
#include "game/vehicles/register_path_components.h"

#include "game/vehicles/tween_path.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterPathComponents(platform::ComponentRegistry& registry) {
    registry.Add<TweenPath>("TweenPath");
}

}  // namespace qt
