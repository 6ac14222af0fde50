/*
 * Answers extension queries by walking the current context's indexed list, as core profiles have
 * no single extension string.
 */
#include "backends/gl/gl_context.h"

#include "backends/gl/gl_api.h"

namespace gl {

bool CurrentContextNamesExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* named =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // Whole names are compared, so a prefix does not match.
        if (named != nullptr && name == named) {
            return true;
        }
    }
    return false;
}

}  // namespace gl
