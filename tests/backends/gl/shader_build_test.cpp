/*
 * Builds the renderer's shader sources into GL programs and checks the text generated for them.
 * One test makes an offscreen context for each dialect in turn and hands over to a helper that
 * builds and deletes one program per variant. Another feeds in a broken source and expects the
 * compile log back. The last compares generated stage text only and creates no context.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>

#include "backends/gl/offscreen_context.h"
#include "backends/gl/particle_drawing.h"
#include "backends/gl/program_builder.h"
#include "backends/gl/shader_library.h"

namespace {

using gl::GlslDialect;
using gl::OffscreenContext;

// Every variant the renderer can ask for: each pass, at each level of detail,
// with no keyword, each keyword alone and all of them together.
void ExpectEveryVariantBuilds(GlslDialect dialect) {
    // Copied so that the particle source, which is added separately, goes through the same loop.
    std::vector<gl::ShaderSource> sources(gl::AllSources().begin(), gl::AllSources().end());
    sources.push_back(gl::ParticleSource());
    for (const gl::ShaderSource& source : sources) {
        std::vector<unsigned> masks{0};
        for (std::size_t i = 0; i < source.keywords.size(); ++i) {
            masks.push_back(1u << i);
        }
        // With three keywords the masks are 0, 1, 2, 4 and 7. With none or one, this repeats a
        // mask already listed, which only costs a second build.
        masks.push_back((1u << source.keywords.size()) - 1);
        for (int pass = 0; pass < source.passCount; ++pass) {
            for (int lod : {100, 200, 300}) {
                for (unsigned mask : masks) {
                    std::string log;
                    const unsigned program =
                        gl::BuildProgram(source, dialect, pass, mask, lod, log);
                    EXPECT_NE(0u, program) << source.name << " pass " << pass << " lod " << lod
                                           << " keywords " << mask << ": " << log;
                    // GL ignores a zero name here, so a failed build needs no branch and the loop
                    // goes on to report further failures.
                    glDeleteProgram(program);
                }
            }
        }
    }
}

TEST(ShaderBuild, EveryVariantBuildsForTheDesktopAndTheWeb) {
    struct Case {
        gl::GlApi api;
        GlslDialect dialect;
        const char* name;
    };
    for (const Case& c : {Case{gl::GlApi::OpenGl33Core, GlslDialect::Core330, "3.30"},
                          Case{gl::GlApi::OpenGlEs3, GlslDialect::Es300, "ES 3.00"}}) {
        std::string why;
        // The context must outlive the GL calls below; it is released at the end of each pass,
        // before the next API's is created.
        std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(why, c.api);
        if (!context) {
            GTEST_SKIP() << "no offscreen context for GLSL " << c.name << ": " << why;
        }
        SCOPED_TRACE(c.name);
        ExpectEveryVariantBuilds(c.dialect);
    }
}

TEST(ShaderBuild, AShaderThatDoesNotCompileSaysWhy) {
    std::string why;
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(why);
    if (!context) {
        GTEST_SKIP() << why;
    }
    // Only the fragment stage is wrong, through the undeclared name the log must mention.
    const gl::ShaderSource broken{
        "Broken",
        "#ifdef FRAGMENT\nout vec4 c; void main() { c = nope; }\n#endif\n#ifdef VERTEX\nvoid "
        "main() { gl_Position = vec4(0.0); }\n#endif\n",
        1,
        {}};
    std::string log;
    EXPECT_EQ(0u, gl::BuildProgram(broken, GlslDialect::Core330, 0, 0, 300, log));
    EXPECT_NE(std::string::npos, log.find("nope")) << log;
}

TEST(ShaderBuild, KeywordsAndPassBecomeDefinesAfterTheDialectsPrelude) {
    const gl::ShaderSource& uber = gl::SourceFor("Hidden/Uber");
    ASSERT_EQ("Hidden/Uber", uber.name);
    // Mask 0b101 sets bits 0 and 2, so the keyword at bit 1 must stay undefined.
    const std::string es = gl::BuildStage(uber, GlslDialect::Es300, false, 0, 0b101, 200);
    // Position 0 matters: GLSL wants the version directive before any define.
    EXPECT_EQ(0u, es.find("#version 300 es\nprecision highp float;"));
    EXPECT_NE(std::string::npos, es.find("#define BLOOM 1\n"));
    EXPECT_NE(std::string::npos, es.find("#define GAUSSIAN_BLUR 1\n"));
    EXPECT_EQ(std::string::npos, es.find("#define SSAO 1\n"));
    EXPECT_NE(std::string::npos, es.find("#define QT_LOD 200\n"));
    const std::string core = gl::BuildStage(uber, GlslDialect::Core330, true, 3, 0, 300);
    EXPECT_EQ(0u, core.find("#version 330 core\n"));
    EXPECT_NE(std::string::npos, core.find("#define VERTEX 1\n#define PASS_3 1\n"));
    // A shader the renderer does not know by name draws as the lit surface.
    EXPECT_EQ("Lit", gl::SourceFor("Custom/Star").name);
}

}  // namespace
