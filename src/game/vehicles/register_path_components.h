#pragma once

namespace platform {
class ComponentRegistry;
}

namespace qt {

// Teaches the templates the road path component ("TweenPath").
void RegisterPathComponents(platform::ComponentRegistry& registry);

}  // namespace qt
