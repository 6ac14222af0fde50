/*
 * Takes the local bounds from the shared mesh of the object's MeshFilter, returning false with the
 * output untouched when either is missing.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"

namespace platform {

bool MeshRenderer::GetLocalBounds(Bounds& out) const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (mesh == nullptr) {
        return false;
    }
    out = mesh->bounds();
    return true;
}

}  // namespace platform
