/*
 * Ties render component classes to the strings they are registered under, and registers the
 * resource loaders in the same call. The strings are written by hand, so renaming a class leaves
 * its registered name as it was.
 */
#include "platform/render/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/resource_loaders.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<Animator>("Animator");
    registry.Add<Animation>("Animation");
    RegisterRenderResourceLoaders();
}

}  // namespace platform
