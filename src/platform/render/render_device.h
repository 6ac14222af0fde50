#pragma once

#include <span>
#include <vector>

#include "platform/math/color.h"

namespace platform {

class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture;
struct ShaderGlobals;

// The backend's side of drawing: a GPU (OpenGL on desktop and offscreen) or
// nothing at all (the headless bookkeeping alone). The render system calls it
// from the frame loop's thread during the Render phase; a device never calls
// back into the game. Targets given as null mean the screen.
class RenderDevice {
  public:
    virtual ~RenderDevice();

    // Before the first camera of a frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Draws the visible `renderers` as `camera` sees them into `target`,
    // clearing as the camera says.
    virtual void DrawCamera(const Camera& camera, RenderTexture* target,
                            std::span<Renderer* const> renderers, const ShaderGlobals& globals) = 0;
    // A full-screen copy of `source` into `destination` through `material`'s
    // `pass` (every pass for -1), or a plain copy without material.
    virtual void Blit(Texture* source, RenderTexture* destination, Material* material, int pass,
                      const ShaderGlobals& globals) = 0;
    // After `camera` drew into `from` (null: the screen): the depth of its
    // pixels into `depthTexture` (a Depth-format target of the camera's pixel
    // size), for the shaders that read "_CameraDepthTexture". Devices without
    // pixels keep nothing.
    virtual void CopyDepth(const Camera& camera, RenderTexture* from, RenderTexture& depthTexture);
    // After every camera: what goes on top of the world (the interface).
    virtual void EndFrame() = 0;
    // Reads `width` x `height` pixels at (x, y) of `from`, rows from the bottom.
    // False when the device cannot read.
    virtual bool ReadPixels(const RenderTexture* from, int x, int y, int width, int height,
                            std::vector<Color>& out) = 0;
};

}  // namespace platform
