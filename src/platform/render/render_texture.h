#pragma once

#include "platform/math/color.h"
#include "platform/render/texture.h"

namespace platform {

enum class RenderTextureFormat {
    Default,
    ARGB32,
    ARGBHalf,
    ARGBFloat,
    RHalf,
    RGHalf,
    Depth,
    DefaultHDR
};
// How colour values are stored: Default follows the project's colour space.
enum class RenderTextureReadWrite { Default, Linear, sRGB };

// What a render target is made of; temporary targets are pooled by it.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    RenderTextureFormat format = RenderTextureFormat::Default;
    RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default;
    int antiAliasing = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

// An image the GPU draws into: a camera's target, a post-processing step's
// intermediate. Headless it holds no pixels, only its description and the
// colour it was last cleared to (what a screen read-back sees).
class RenderTexture final : public Texture {
  public:
    RenderTexture(int width, int height, int depthBufferBits,
                  RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    int depth() const { return descriptor_.depthBufferBits; }
    RenderTextureFormat format() const { return descriptor_.format; }
    RenderTextureReadWrite readWrite() const { return descriptor_.readWrite; }
    int antiAliasing() const { return descriptor_.antiAliasing; }
    // Size changes only take effect on a texture that is not created.
    void set_width(int width);
    void set_height(int height);

    // GPU storage: made on first use by the renderer, or explicitly.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Taken from the pool of temporary targets.
    bool isTemporary() const { return temporary_; }

    Color contentColor() const { return content_color_; }
    void set_contentColor(Color color) { content_color_ = color; }

    // A target from the current engine's pool of temporary targets: a released
    // one of the same description when there is one, else a new one. Give it back
    // with ReleaseTemporary within the frame.
    static RenderTexture* GetTemporary(
        int width, int height, int depthBuffer = 0,
        RenderTextureFormat format = RenderTextureFormat::Default,
        RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default, int antiAliasing = 1);
    static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor);
    static void ReleaseTemporary(RenderTexture* texture);

    // The target that screen read-backs read; null for the screen itself.
    static RenderTexture* active();
    static void set_active(RenderTexture* texture);

  private:
    friend class RenderTexturePool;

    RenderTextureDescriptor descriptor_;
    bool created_ = false;
    bool temporary_ = false;
    Color content_color_ = Color::black();
};

}  // namespace platform
