#include "backends/web/webgl_context.h"

#include <emscripten/html5.h>

#include <string>

namespace web {

std::unique_ptr<WebGlContext> WebGlContext::Create(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Edges are smoothed by the game's own post-processing where the quality asks for it.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // The extensions the renderer asks for are switched on one by one (HasExtension).
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
        emscripten_webgl_create_context(canvas, &attributes);
    if (handle <= 0) {
        return nullptr;
    }
    return std::unique_ptr<WebGlContext>(new WebGlContext(static_cast<int>(handle)));
}

WebGlContext::~WebGlContext() {
    emscripten_webgl_destroy_context(handle_);
}

bool WebGlContext::HasExtension(std::string_view name) {
    constexpr std::string_view kPrefix = "GL_";
    if (name.substr(0, kPrefix.size()) == kPrefix) {
        name.remove_prefix(kPrefix.size());
    }
    return emscripten_webgl_enable_extension(handle_, std::string(name).c_str()) == EM_TRUE;
}

bool WebGlContext::MakeCurrent() {
    return emscripten_webgl_make_context_current(handle_) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebGlContext::DrawableSize(int& width, int& height) const {
    if (emscripten_webgl_get_drawing_buffer_size(handle_, &width, &height) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        width = 0;
        height = 0;
    }
}

}  // namespace web
