#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// PostEffector, RenderSetting, Billboard and DepthMapTest.
void RegisterRenderComponents(platform::ComponentRegistry& registry);

}  // namespace qt
