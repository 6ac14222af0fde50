#pragma once

#include <vector>

#include "backends/gl/gl_features.h"
#include "backends/gl/shader_library.h"
#include "platform/math/matrix4x4.h"

namespace platform {
class Camera;
}  // namespace platform

namespace gl {

// The particles' shader: camera-facing round dots in the particle's colour.
const ShaderSource& ParticleSource();

// Draws the enabled particle systems a camera sees as quads facing the
// camera, one draw call a system from one vertex buffer filled once, blended over
// what is there, tested against the depth buffer without writing it. Needs
// the context current when made and while drawing; the program is built on
// first use. Steady frames allocate nothing once the buffer has held the
// largest system.
class ParticleDrawing {
  public:
    // With the dialect and the depth clamp of the renderer's context.
    explicit ParticleDrawing(const GlFeatures& features);
    ~ParticleDrawing();
    ParticleDrawing(const ParticleDrawing&) = delete;
    ParticleDrawing& operator=(const ParticleDrawing&) = delete;

    // Into the bound framebuffer and viewport, the systems on the layers both
    // `layers` and the camera's culling mask hold; the draw calls made.
    // `unclipped`: nothing is cut off at the near and far planes (with depth
    // testing off, as over the interface).
    int Draw(const platform::Camera& camera, const platform::Matrix4x4& view,
             const platform::Matrix4x4& proj, unsigned layers = ~0u, bool unclipped = false);

    // Whether an enabled system with particles alive sits on one of `layers`.
    static bool AnyOnLayers(unsigned layers);
    // The layers of the canvases `camera` shows on the screen (placed in front
    // of it); 0 for most cameras. Its particles on those layers go over the
    // interface, not under it: the panel's star spark shines over the panel.
    static unsigned CanvasLayersShownBy(const platform::Camera& camera);
    // After the interface, into the bound screen: for every camera that shows
    // a canvas, the particles on its canvases' layers, in its viewport.
    int DrawOverInterface();

  private:
    struct Vertex {
        float x, y, z;  // the particle's centre in the world
        float cornerX, cornerY;
        float size;
        float r, g, b, a;
    };

    // One system's quads in the buffer.
    struct Batch {
        int first;
        int count;
    };

    bool EnsureProgram();

    GlFeatures features_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    unsigned program_ = 0;
    bool program_failed_ = false;
    int view_location_ = -1;
    int proj_location_ = -1;
    int clamp_depth_location_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace gl
