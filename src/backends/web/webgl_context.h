#pragma once

#include <memory>
#include <string_view>

#include "backends/gl/gl_context.h"

namespace web {

// The WebGL 2 context of the page's canvas (OpenGL ES 3.0 to the renderer). The browser
// shows what was drawn once the frame's callback returns.
class WebGlContext final : public gl::GlContext {
  public:
    // Null when the browser offers no WebGL 2 on that canvas.
    static std::unique_ptr<WebGlContext> Create(const char* canvas);
    ~WebGlContext() override;
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    gl::GlApi api() const override { return gl::GlApi::OpenGlEs3; }
    // WebGL names its extensions without the "GL_" and switches each on when asked.
    bool HasExtension(std::string_view name) override;
    bool MakeCurrent() override;
    void Present() override {}
    bool HasWindow() const override { return true; }
    void DrawableSize(int& width, int& height) const override;

  private:
    explicit WebGlContext(int handle) : handle_(handle) {}

    int handle_ = 0;
};

}  // namespace web
