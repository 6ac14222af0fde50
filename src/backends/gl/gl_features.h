#pragma once

#include <string>

#include "backends/gl/gl_context.h"
#include "backends/gl/shader_library.h"

namespace gl {

// What the renderer may use of its context, looked up once when it starts.
struct GlFeatures {
    GlslDialect dialect = GlslDialect::Core330;
    // Sparks over the interface are kept from the near and far planes by
    // GL_DEPTH_CLAMP where there is one (desktop GL; GL_EXT_depth_clamp on ES),
    // else by their vertex shader.
    bool depthClamp = true;
    // Half-float render targets (bloom, blur) can be drawn into: always on desktop
    // GL, with GL_EXT_color_buffer_float or GL_EXT_color_buffer_half_float on ES.
    // Without, those targets are 8 bits a channel.
    bool halfFloatTargets = true;

    static GlFeatures Of(GlContext& context);
    // One line for the log: the API and the path each feature takes.
    std::string Describe() const;
};

}  // namespace gl
