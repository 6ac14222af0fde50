/*
 * Hands out pooled render textures and keeps a list of those not yet given back. Both forms of Get
 * end in the long one, which puts the texture on the list; Release takes a single texture off it,
 * and ReleaseAll, which the destructor also reaches, returns whatever is left. The list holds
 * plain pointers, so a caller must stop using a texture once it has been released by either way.
 */
#include "game/render/render_texture_factory.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace qt {

RenderTextureFactory::RenderTextureFactory() {
    temporary_.reserve(32);
}

RenderTextureFactory::~RenderTextureFactory() {
    Dispose();
}

platform::RenderTexture* RenderTextureFactory::Get(int width, int height, int depthBuffer,
                                                   platform::RenderTextureFormat format,
                                                   platform::RenderTextureReadWrite readWrite,
                                                   platform::FilterMode filterMode,
                                                   platform::TextureWrapMode wrapMode,
                                                   std::string_view name) {
    // The effects halve and quarter the screen; on a screen of a pixel or two that leaves
    // nothing, and a texture is at least one pixel each way.
    platform::RenderTexture* rt = platform::RenderTexture::GetTemporary(
        std::max(1, width), std::max(1, height), depthBuffer, format, readWrite);
    rt->set_filterMode(filterMode);
    rt->set_wrapMode(wrapMode);
    // The string is built only when the name differs, so asking again under the same name skips
    // the copy.
    if (rt->name() != name) {
        rt->set_name(std::string(name));
    }
    // Each pointer is listed once, so ReleaseAll cannot give the same texture back twice.
    if (std::find(temporary_.begin(), temporary_.end(), rt) == temporary_.end()) {
        temporary_.push_back(rt);
    }
    return rt;
}

platform::RenderTexture* RenderTextureFactory::Get(int width, int height,
                                                   platform::RenderTextureFormat format) {
    return Get(width, height, 0, format, platform::RenderTextureReadWrite::Default,
               platform::FilterMode::Bilinear, platform::TextureWrapMode::Clamp,
               "FactoryTempTexture");
}

void RenderTextureFactory::Release(platform::RenderTexture* rt) {
    if (rt == nullptr) {
        return;
    }
    const auto found = std::find(temporary_.begin(), temporary_.end(), rt);
    if (found == temporary_.end()) {
        platform::Log::Error("Attempting to remove a RenderTexture that was not allocated: " +
                             rt->name());
        return;
    }
    // Taken off the list here, so a later ReleaseAll does not return it a second time.
    temporary_.erase(found);
    platform::RenderTexture::ReleaseTemporary(rt);
}

void RenderTextureFactory::ReleaseAll() {
    for (platform::RenderTexture* rt : temporary_) {
        platform::RenderTexture::ReleaseTemporary(rt);
    }
    temporary_.clear();
}

}  // namespace qt
