#pragma once

// The OpenGL entry points and enums every source of the renderer uses: libepoxy on
// the desktop and offscreen (it dispatches to desktop GL or GLES by the current
// context), the GLES 3 headers in the browser, where WebGL2 is OpenGL ES 3.0.
// The renderer calls only what OpenGL 3.3 core and OpenGL ES 3.0 have in common;
// what one of them lacks is asked of the context first (see gl_features.h).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// After gl3.h: the extension enums (GL_DEPTH_CLAMP_EXT).
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace gl {

// Switched on by glEnable where the context offers it: GL_DEPTH_CLAMP on desktop
// GL, GL_DEPTH_CLAMP_EXT (the same number) with GL_EXT_depth_clamp on ES.
inline constexpr unsigned kDepthClampCapability = 0x864F;

}  // namespace gl
