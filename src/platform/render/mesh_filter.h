#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace platform {

// Holds the mesh a renderer on the same object draws.
class MeshFilter final : public Component {
  public:
    // The mesh drawn; shared, not copied (changes show on every user).
    Mesh* sharedMesh() const { return mesh_.get(); }
    void set_sharedMesh(Mesh* mesh) { mesh_ = Ref<Mesh>(mesh); }
    Mesh* mesh() const { return sharedMesh(); }
    void set_mesh(Mesh* mesh) { set_sharedMesh(mesh); }

    // Settings: "mesh" names a built-in shape ("Cube", "Quad", "Plane");
    // "boundsCenter" and "boundsSize" give a mesh of just those local bounds.
    void Configure(const ComponentSettings& settings) override;

  private:
    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> own_mesh_;
};

}  // namespace platform
