/*
 * Ties two component names to their C++ types in the given registry, so look-ups by name find
 * them.
 */
#include "platform/physics/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<Rigidbody>("Rigidbody");
}

}  // namespace platform
