#pragma once

#include <string_view>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace qt {

// The post-processing stack's temporary images: taken from the engine's pool
// and remembered, so that all of a frame's go back at once.
class RenderTextureFactory {
  public:
    RenderTextureFactory();
    ~RenderTextureFactory();
    RenderTextureFactory(const RenderTextureFactory&) = delete;
    RenderTextureFactory& operator=(const RenderTextureFactory&) = delete;

    platform::RenderTexture* Get(int width, int height, int depthBuffer,
                                 platform::RenderTextureFormat format,
                                 platform::RenderTextureReadWrite readWrite,
                                 platform::FilterMode filterMode,
                                 platform::TextureWrapMode wrapMode, std::string_view name);
    // What the effects ask for: no depth, bilinear, clamped, "FactoryTempTexture".
    platform::RenderTexture* Get(
        int width, int height,
        platform::RenderTextureFormat format = platform::RenderTextureFormat::Default);
    // Nothing for null; a texture this factory did not hand out is logged and kept.
    void Release(platform::RenderTexture* rt);
    void ReleaseAll();
    void Dispose() { ReleaseAll(); }

    // Handed out and not yet given back.
    const std::vector<platform::RenderTexture*>& mTemporaryRTs() const { return temporary_; }

  private:
    std::vector<platform::RenderTexture*> temporary_;
};

}  // namespace qt
