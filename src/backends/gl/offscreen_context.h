#pragma once

#include <memory>
#include <string>

namespace gl {

// An OpenGL 3.3 core (or OpenGL ES 3) context without window or display, through EGL (Mesa's
// software renderer where there is no GPU). Current on the calling thread
// while it lives.
class OffscreenContext {
  public:
    enum class Api { OpenGl33Core, OpenGlEs3 };

    // Null, with the reason in `why`, when EGL offers no such context. The ES
    // context is there to check that the shaders also build for the web.
    static std::unique_ptr<OffscreenContext> Create(std::string& why, Api api = Api::OpenGl33Core);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

  private:
    OffscreenContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace gl
