#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/gl/gl_context.h"

namespace desktop {

// The OpenGL 3.3 core context of an SDL window, current on the thread that made it.
class SdlGlContext final : public gl::GlContext {
  public:
    // What the window's pixel format must hold; before the window is made.
    static void RequestAttributes();
    // Null, with SDL's reason in `why`, when the window gets no such context.
    static std::unique_ptr<SdlGlContext> Create(SDL_Window* window, std::string& why);
    ~SdlGlContext() override;
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    gl::GlApi api() const override { return gl::GlApi::OpenGl33Core; }
    bool HasExtension(std::string_view name) override;
    bool MakeCurrent() override;
    void Present() override;
    bool HasWindow() const override { return true; }
    void DrawableSize(int& width, int& height) const override;

  private:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace desktop
