#pragma once

#include <string>

#include "backends/gl/shader_library.h"

namespace gl {

// Compiles and links one variant of `source` on the current context; 0, with
// the compiler's or linker's words in `log`, when it does not build.
unsigned BuildProgram(const ShaderSource& source, GlslDialect dialect, int pass,
                      unsigned keywordMask, int lod, std::string& log);

// Whether the current context builds the game's shaders, tried on the plainest variant
// of the interface's, which every screen draws with: a context whose GLSL is older than
// the dialect builds none. False with the first line of the compiler's words in `why`.
bool ShadersBuild(GlslDialect dialect, std::string& why);

}  // namespace gl
