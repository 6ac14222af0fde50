#pragma once

#include <memory>
#include <string>

namespace gl {

// An OpenGL 3.3 core context without window or display, through EGL (Mesa's
// software renderer where there is no GPU). Current on the calling thread
// while it lives.
class OffscreenContext {
  public:
    // Null, with the reason in `why`, when EGL offers no such context.
    static std::unique_ptr<OffscreenContext> Create(std::string& why);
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
