#pragma once

#include <string_view>

namespace gl {

// The two kinds of OpenGL the renderer draws with. WebGL2 is OpenGL ES 3.0.
enum class GlApi { OpenGl33Core, OpenGlEs3 };

// What the renderer needs of the OpenGL context it draws with, one implementation a
// platform: the SDL window's, the offscreen EGL one, the web page's canvas. The
// game never sees which.
class GlContext {
  public:
    virtual ~GlContext() = default;

    // Desktop OpenGL 3.3 core or OpenGL ES 3; it picks the shaders' dialect.
    virtual GlApi api() const = 0;
    // Whether the context offers an extension, named as GL names it
    // ("GL_EXT_color_buffer_float"). A context that has to switch extensions on
    // (WebGL) does so when asked.
    virtual bool HasExtension(std::string_view name) = 0;
    // Makes the context current on the calling thread; false when it cannot be.
    virtual bool MakeCurrent() = 0;
    // Shows the frame drawn into the window; nothing without one.
    virtual void Present() = 0;
    // Whether the screen is the context's window (its default framebuffer).
    // Without one the renderer draws the screen into a framebuffer of its own.
    virtual bool HasWindow() const = 0;
    // The window's drawable in pixels; 0 x 0 without a window.
    virtual void DrawableSize(int& width, int& height) const = 0;
};

// Whether the current context names `name` among its extensions (glGetStringi),
// for the contexts whose extensions need no switching on.
bool CurrentContextNamesExtension(std::string_view name);

}  // namespace gl
