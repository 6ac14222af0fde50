#pragma once

#include "platform/math/matrix4x4.h"

namespace platform {

class Material;
class RenderTexture;
class Texture;

class Graphics {
  public:
    // A full-screen copy of `source` into `destination` (null: the screen),
    // through `material` when given: its pass `pass`, or every pass for -1. The
    // material's "_MainTex" becomes `source`, as the shaders sample it. Headless
    // the copy is recorded for the frame (RenderSystem::blits) and the
    // destination takes the source's content colour.
    static void Blit(Texture* source, RenderTexture* destination);
    static void Blit(Texture* source, RenderTexture* destination, Material* material,
                     int pass = -1);
};

class GL {
  public:
    // The projection as the GPU wants it. Clip space is OpenGL's here, so the
    // camera's matrix already is that form.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) {
        (void)renderIntoTexture;
        return projection;
    }
};

}  // namespace platform
