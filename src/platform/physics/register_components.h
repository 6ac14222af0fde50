#pragma once

namespace platform {

class ComponentRegistry;

// Makes "BoxCollider" and "Rigidbody" known to templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
