/*
 * Makes and drives a window's OpenGL context through SDL: RequestAttributes comes first, then the
 * caller makes the window, then Create gives the context the other methods work on.
 */
#include "backends/desktop/sdl_gl_context.h"

namespace desktop {

void SdlGlContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

std::unique_ptr<SdlGlContext> SdlGlContext::Create(SDL_Window* window, std::string& why) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    // Frames are paced by the frame loop; a swap interval is only a bonus (Xvfb
    // refuses it).
    SDL_GL_SetSwapInterval(0);
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<SdlGlContext>(new SdlGlContext(window, context));
}

SdlGlContext::~SdlGlContext() {
    // Only the context is owned here; the window stays the caller's to destroy.
    SDL_GL_DeleteContext(context_);
}

bool SdlGlContext::HasExtension(std::string_view name) {
    return gl::CurrentContextNamesExtension(name);
}

bool SdlGlContext::MakeCurrent() {
    // SDL returns 0 on success.
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

void SdlGlContext::Present() {
    SDL_GL_SwapWindow(window_);
}

void SdlGlContext::DrawableSize(int& width, int& height) const {
    // Counted in pixels, so on a high-DPI display it can exceed what SDL_GetWindowSize gives.
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace desktop
