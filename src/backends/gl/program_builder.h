#pragma once

#include <string>

#include "backends/gl/shader_library.h"

namespace gl {

// Compiles and links one variant of `source` on the current context; 0, with
// the compiler's or linker's words in `log`, when it does not build.
unsigned BuildProgram(const ShaderSource& source, GlslDialect dialect, int pass,
                      unsigned keywordMask, int lod, std::string& log);

}  // namespace gl
