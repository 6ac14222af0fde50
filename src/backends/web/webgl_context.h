#pragma once

#include <memory>

namespace gl {
class GlRenderer;
}

namespace web {

// The canvas's WebGL 2 context and the GL renderer drawing on it, installed as the
// engine's render device for their lifetime.
class WebGlContext {
  public:
    // Null when the browser offers no WebGL 2 on that canvas.
    static std::unique_ptr<WebGlContext> Create(const char* canvas);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // Makes the context current and the renderer the engine's render device.
    void Attach();

  private:
    explicit WebGlContext(int handle) : handle_(handle) {}

    int handle_ = 0;
    std::unique_ptr<gl::GlRenderer> renderer_;
};

}  // namespace web
