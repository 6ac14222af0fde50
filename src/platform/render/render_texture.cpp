/*
 * Holds the description, size and created flag of a render target, and takes temporary targets
 * from the current engine's pool. The base class and the descriptor both carry the size, so the
 * constructor and the setters change them together. The active target is one value shared by the
 * whole process.
 */
#include "platform/render/render_texture.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace platform {
namespace {
Ref<RenderTexture>& ActiveTarget() {
    static Ref<RenderTexture> target;
    return target;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format, readWrite, 1}) {
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(std::max(descriptor.width, 0), std::max(descriptor.height, 0)),
      descriptor_(descriptor) {
    // Negative sizes become 0 and an antiAliasing below 1 becomes 1. The pool clamps a request the
    // same way, so the two descriptions can compare equal.
    descriptor_.width = width();
    descriptor_.height = height();
    descriptor_.antiAliasing = std::max(descriptor_.antiAliasing, 1);
    set_wrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::set_width(int width) {
    // Ignored while created: call Release first, then Create again.
    if (!created_) {
        descriptor_.width = std::max(width, 0);
        SetSize(descriptor_.width, height());
    }
}

void RenderTexture::set_height(int height) {
    if (!created_) {
        descriptor_.height = std::max(height, 0);
        SetSize(width(), descriptor_.height);
    }
}

bool RenderTexture::Create() {
    if (!created_) {
        created_ = true;
        MarkUpdated();
    }
    return true;
}

// Only the flag changes; size, format and content colour stay, so Create can follow. A temporary
// target goes back through ReleaseTemporary instead, which leaves it created.
void RenderTexture::Release() {
    if (created_) {
        created_ = false;
        MarkUpdated();
    }
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                           RenderTextureFormat format,
                                           RenderTextureReadWrite readWrite, int antiAliasing) {
    return GetTemporary(
        RenderTextureDescriptor{width, height, depthBuffer, format, readWrite, antiAliasing});
}

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    return RenderSystem::Get().temporaryTextures().Get(descriptor);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (texture == nullptr) {
        return;
    }
    // Find and not Get, so a late release does not make a new system. Releasing the same texture
    // twice in a row ends in the warning.
    RenderSystem* system = RenderSystem::Find();
    if (system == nullptr || !system->temporaryTextures().Release(texture)) {
        Log::Warning("RenderTexture.ReleaseTemporary: \"" + texture->name() +
                     "\" is not a temporary texture in use");
    }
}

RenderTexture* RenderTexture::active() {
    return ActiveTarget().get();
}

void RenderTexture::set_active(RenderTexture* texture) {
    ActiveTarget() = Ref(texture);
}

}  // namespace platform
