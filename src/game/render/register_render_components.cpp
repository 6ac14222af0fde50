/*
 * Ties each render component type to a string name in the given registry; each name is spelled
 * exactly like its type.
 */
#include "game/render/register_render_components.h"

#include "game/render/post_effector.h"
#include "game/render/render_setting.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterRenderComponents(platform::ComponentRegistry& registry) {
    registry.Add<PostEffector>("PostEffector");
    registry.Add<RenderSetting>("RenderSetting");
    registry.Add<Billboard>("Billboard");
    registry.Add<DepthMapTest>("DepthMapTest");
}

}  // namespace qt
