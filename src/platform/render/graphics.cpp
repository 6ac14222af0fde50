/*
 * Binds the source to the material, then records the copy with the render system and passes on the
 * content colour. Without a current engine, only the material changes.
 */
#include "platform/render/graphics.h"

#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"

namespace platform {

void Graphics::Blit(Texture* source, RenderTexture* destination) {
    Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    if (material != nullptr) {
        static const int mainTexId = Shader::PropertyToID("_MainTex");
        material->SetTexture(mainTexId, source);
    }
    if (Engine::HasCurrent()) {
        RenderSystem& system = RenderSystem::Get();
        system.RecordBlit(source, destination, material, pass);
        RenderTexture& target = destination != nullptr ? *destination : system.screen();
        // Only a render texture carries a content colour here; with another source, or null, the
        // target keeps the colour it had.
        if (const auto* from = dynamic_cast<const RenderTexture*>(source)) {
            target.set_contentColor(from->contentColor());
        }
    }
}

}  // namespace platform
