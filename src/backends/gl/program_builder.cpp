/*
 * Turns one variant of a shader source into a linked GL program. BuildProgram gets each stage's
 * text from BuildStage, hands it to CompileStage and links only when both stages compiled. A
 * failure at either step appends the driver's message to the caller's log and makes the result 0.
 */
#include "backends/gl/program_builder.h"

#include <array>

#include "backends/gl/gl_api.h"

namespace gl {
namespace {

bool CompileStage(unsigned shader, const std::string& text, std::string& log) {
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // Zero filled, so it reads as an empty string if the driver writes nothing.
        std::array<char, 4096> words{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(words.size()), nullptr, words.data());
        log += words.data();
    }
    return ok != 0;
}

}  // namespace

unsigned BuildProgram(const ShaderSource& source, GlslDialect dialect, int pass,
                      unsigned keywordMask, int lod, std::string& log) {
    const unsigned vertex = glCreateShader(GL_VERTEX_SHADER);
    const unsigned fragment = glCreateShader(GL_FRAGMENT_SHADER);
    // The && stops at a failed vertex stage, so the fragment text is then neither built nor
    // compiled.
    const bool compiled =
        CompileStage(vertex, BuildStage(source, dialect, true, pass, keywordMask, lod), log) &&
        CompileStage(fragment, BuildStage(source, dialect, false, pass, keywordMask, lod), log);
    unsigned program = 0;
    if (compiled) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked == 0) {
            std::array<char, 4096> words{};
            glGetProgramInfoLog(program, static_cast<GLsizei>(words.size()), nullptr, words.data());
            log += words.data();
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL only marks a shader that is still attached to a program, and frees it along with that
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

}  // namespace gl
