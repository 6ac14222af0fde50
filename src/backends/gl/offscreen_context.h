#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/gl/gl_context.h"

namespace gl {

// An OpenGL 3.3 core or OpenGL ES 3 context without window or display, through
// EGL (Mesa's software renderer where there is no GPU). Current on the calling
// thread while it lives. The ES context runs the renderer as the web runs it.
class OffscreenContext final : public GlContext {
  public:
    using Api = GlApi;

    // Null, with the reason in `why`, when EGL offers no such context.
    // `withheld` names extensions the context says it lacks though it has them,
    // so that the paths taken without them can be drawn on this machine too.
    static std::unique_ptr<OffscreenContext> Create(std::string& why,
                                                    GlApi api = GlApi::OpenGl33Core,
                                                    std::vector<std::string> withheld = {});
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    GlApi api() const override { return api_; }
    bool HasExtension(std::string_view name) override;
    bool MakeCurrent() override;
    void Present() override {}
    bool HasWindow() const override { return false; }
    void DrawableSize(int& width, int& height) const override {
        width = 0;
        height = 0;
    }

  private:
    OffscreenContext() = default;

    GlApi api_ = GlApi::OpenGl33Core;
    std::vector<std::string> withheld_;
    // EGL's handles; the browser build has none.
    [[maybe_unused]] void* display_ = nullptr;
    [[maybe_unused]] void* context_ = nullptr;
    [[maybe_unused]] void* surface_ = nullptr;
};

}  // namespace gl
