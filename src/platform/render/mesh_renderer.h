#pragma once

#include "platform/render/renderer.h"

namespace platform {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer final : public Renderer {
  protected:
    bool GetLocalBounds(Bounds& out) const override;
};

}  // namespace platform
