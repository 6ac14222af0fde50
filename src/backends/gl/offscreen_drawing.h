#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backends/gl/gl_renderer.h"
#include "backends/gl/offscreen_context.h"

namespace gl {

// The GL renderer on an offscreen context, installed as the current engine's
// render device for its lifetime: every frame is drawn for real into a
// framebuffer at the screen size, and can be saved as PNG.
class OffscreenDrawing {
  public:
    // Null, with the reason in `why`, without an offscreen OpenGL context.
    // Needs a current engine.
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
