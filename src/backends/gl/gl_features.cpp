#include "backends/gl/gl_features.h"

namespace gl {

GlFeatures GlFeatures::Of(GlContext& context) {
    GlFeatures features;
    if (context.api() == GlApi::OpenGl33Core) {
        return features;
    }
    features.dialect = GlslDialect::Es300;
    features.depthClamp = context.HasExtension("GL_EXT_depth_clamp");
    // Asked in turn: a context that switches extensions on when asked (WebGL)
    // switches on only the first it has.
    features.halfFloatTargets = context.HasExtension("GL_EXT_color_buffer_float") ||
                                context.HasExtension("GL_EXT_color_buffer_half_float");
    return features;
}

std::string GlFeatures::Describe() const {
    std::string line = dialect == GlslDialect::Core330 ? "OpenGL 3.3 core" : "OpenGL ES 3";
    line += halfFloatTargets ? ", half-float render targets" : ", 8-bit render targets";
    line += depthClamp ? ", depth clamp" : ", depth clamped by the particle shader";
    return line;
}

}  // namespace gl
