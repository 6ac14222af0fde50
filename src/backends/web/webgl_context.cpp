#include "backends/web/webgl_context.h"

#include <emscripten/html5.h>

#include "backends/gl/gl_renderer.h"
#include "platform/render/render_system.h"

namespace web {

std::unique_ptr<WebGlContext> WebGlContext::Create(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The game smooths its own edges in post-processing where the quality asks for it.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
        emscripten_webgl_create_context(canvas, &attributes);
    if (handle <= 0) {
        return nullptr;
    }
    return std::unique_ptr<WebGlContext>(new WebGlContext(static_cast<int>(handle)));
}

WebGlContext::~WebGlContext() {
    if (renderer_) {
        platform::RenderSystem::Get().set_device(nullptr);
        renderer_.reset();
    }
    emscripten_webgl_destroy_context(handle_);
}

void WebGlContext::Attach() {
    emscripten_webgl_make_context_current(handle_);
    if (!renderer_) {
        renderer_ = std::make_unique<gl::GlRenderer>(gl::GlRenderer::Screen::Window);
    }
    platform::RenderSystem::Get().set_device(renderer_.get());
}

}  // namespace web
