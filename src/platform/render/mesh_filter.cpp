/*
 * Chooses a filter's mesh from its settings: a mesh made only of bounds comes first, then a
 * built-in shape, then a mesh resource.
 */
#include "platform/render/mesh_filter.h"

#include "platform/core/component_settings.h"
#include "platform/core/resources.h"
#include "platform/render/setting_warning.h"

namespace platform {

void MeshFilter::Configure(const ComponentSettings& settings) {
    // Either key is enough and makes "mesh" ignored; a missing size becomes one on each axis.
    if (settings.Has("boundsSize") || settings.Has("boundsCenter")) {
        own_mesh_ = std::make_unique<Mesh>();
        own_mesh_->set_name(settings.owner().name());
        own_mesh_->set_bounds(
            Bounds(settings.Vec3("boundsCenter"), settings.Vec3("boundsSize", Vector3::one())));
        set_sharedMesh(own_mesh_.get());
        return;
    }
    if (!settings.Has("mesh")) {
        return;
    }
    const std::string name = settings.String("mesh");
    // Built-in names are tried first, so they hide resources of the same name.
    if (Mesh* builtin = Mesh::Builtin(name)) {
        set_sharedMesh(builtin);
        return;
    }
    if (Mesh* file = Resources::Load<Mesh>(name)) {
        set_sharedMesh(file);
        return;
    }
    WarnSetting(settings, "mesh", "\"Cube\", \"Quad\", \"Plane\" or the path of a mesh");
}

}  // namespace platform
