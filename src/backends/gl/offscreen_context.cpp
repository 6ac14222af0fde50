/*
 * Makes an OpenGL context through EGL for drawing without a window; the browser build has only
 * stubs that report none. Create works from display to configuration to context to a small
 * pbuffer, and fills in an object once the context has become current, so a failure on the way
 * yields null and a reason instead of a half-made object. HasExtension puts the withheld names in
 * front of the driver's own answer, which lets a capable machine take the fallback paths. The
 * destructor releases the context before it takes the EGL objects down.
 */
#include "backends/gl/offscreen_context.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__

namespace gl {

// In the browser the one context is the page's canvas (src/backends/web/).
std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& why, GlApi /*api*/,
                                                           std::vector<std::string> /*withheld*/) {
    // Create is the one way to obtain an object and it fails here, so the members below exist to
    // complete the class for the linker.
    why = "no offscreen OpenGL in the browser";
    return nullptr;
}

bool OffscreenContext::HasExtension(std::string_view /*name*/) {
    return false;
}

bool OffscreenContext::MakeCurrent() {
    return false;
}

OffscreenContext::~OffscreenContext() = default;

}  // namespace gl

#else

#include <epoxy/egl.h>

#include <array>

namespace gl {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& why, GlApi api,
                                                           std::vector<std::string> withheld) {
    // This one flag picks the bound API, the renderable bit and the context attributes, which have
    // to agree with each other.
    const bool es = api == GlApi::OpenGlEs3;
    EGLDisplay display = EGL_NO_DISPLAY;
    // Surfaceless first: it needs neither a display server nor a GPU device.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") &&
        epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    // Reached both when the surfaceless extensions are missing and when that call gave no display.
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) == EGL_FALSE) {
        why = "no EGL display";
        return nullptr;
    }
    // The bound API is state of the calling thread and decides which kind of context
    // eglCreateContext makes, so it is set first.
    if (eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API) == EGL_FALSE) {
        why = es ? "EGL offers no OpenGL ES" : "EGL offers no desktop OpenGL";
        return nullptr;
    }
    // Key and value pairs closed by EGL_NONE: six pairs and the end mark make 13. The sizes are
    // minimums, not exact demands.
    const std::array<EGLint, 13> configAttributes{EGL_SURFACE_TYPE,
                                                  EGL_PBUFFER_BIT,
                                                  EGL_RENDERABLE_TYPE,
                                                  es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                                  EGL_RED_SIZE,
                                                  8,
                                                  EGL_GREEN_SIZE,
                                                  8,
                                                  EGL_BLUE_SIZE,
                                                  8,
                                                  EGL_DEPTH_SIZE,
                                                  24,
                                                  EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is checked besides the
    // result.
    if (eglChooseConfig(display, configAttributes.data(), &config, 1, &configs) == EGL_FALSE ||
        configs == 0) {
        why = "no EGL configuration for OpenGL";
        return nullptr;
    }
    const std::array<EGLint, 7> desktopAttributes{EGL_CONTEXT_MAJOR_VERSION,
                                                  3,
                                                  EGL_CONTEXT_MINOR_VERSION,
                                                  3,
                                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                                  EGL_NONE};
    // EGL stops reading at EGL_NONE; the zeros after it only fill the array.
    const std::array<EGLint, 7> esAttributes{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE, 0, 0, 0, 0};
    const EGLint* contextAttributes = es ? esAttributes.data() : desktopAttributes.data();
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        why = es ? "no OpenGL ES 3 context" : "no OpenGL 3.3 core context";
        return nullptr;
    }
    const std::array<EGLint, 5> surfaceAttributes{EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes.data());
    if (eglMakeCurrent(display, surface, surface, context) == EGL_FALSE) {
        eglDestroyContext(display, context);
        why = "the OpenGL context cannot be made current";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->display_ = display;
    made->context_ = context;
    made->surface_ = surface;
    made->api_ = api;
    made->withheld_ = std::move(withheld);
    return made;
}

bool OffscreenContext::HasExtension(std::string_view name) {
    // A withheld name wins over the driver: whole names are compared, and a match answers false
    // without asking the context.
    if (std::find(withheld_.begin(), withheld_.end(), name) != withheld_.end()) {
        return false;
    }
    return CurrentContextNamesExtension(name);
}

bool OffscreenContext::MakeCurrent() {
    return eglMakeCurrent(display_, surface_, surface_, context_) != EGL_FALSE;
}

OffscreenContext::~OffscreenContext() {
    // Released first, because EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) {
        eglDestroySurface(display_, surface_);
    }
    eglDestroyContext(display_, context_);
    // Comes last, since the destroy calls above need an initialised display.
    eglTerminate(display_);
}

}  // namespace gl

#endif
