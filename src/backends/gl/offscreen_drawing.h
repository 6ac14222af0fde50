#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/gl/offscreen_context.h"

namespace gl {

// Which offscreen context to draw with, from the environment:
// QT_OFFSCREEN_GL=gl33 (unset: the same) or es3, the latter as the web draws;
// QT_OFFSCREEN_GL_WITHOUT, comma-separated extensions the context is to say it
// lacks (GL_EXT_color_buffer_float,GL_EXT_depth_clamp), to draw the fallbacks.
struct OffscreenGl {
    GlApi api = GlApi::OpenGl33Core;
    std::vector<std::string> withheld;
};
// False, with the reason in `why`, for a setting it cannot read.
bool OffscreenGlFromEnvironment(OffscreenGl& setting, std::string& why);
// The offscreen context the environment asks for; null with the reason in `why`.
std::unique_ptr<OffscreenContext> CreateOffscreenContext(std::string& why);

// The GL renderer on an offscreen context, installed as the current engine's
// render device for its lifetime: every frame is drawn for real into a
// framebuffer at the screen size, and can be saved as PNG.
class OffscreenDrawing {
  public:
    // Null, with the reason in `why`, without an offscreen OpenGL context (the
    // one the environment asks for, see OffscreenGl). Needs a current engine.
    static std::unique_ptr<OffscreenDrawing> Start(std::string& why);
    ~OffscreenDrawing();
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

    GlRenderer& renderer() { return *renderer_; }

  private:
    OffscreenDrawing() = default;

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GlRenderer> renderer_;
};

// Writes the renderer's screen as an RGB PNG; false (with the reason in
// `why`) when the file cannot be written.
bool SaveScreenPng(GlRenderer& renderer, const std::filesystem::path& file, std::string& why);

}  // namespace gl
