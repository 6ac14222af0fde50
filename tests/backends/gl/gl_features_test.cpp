/*
 * Checks how gl::GlFeatures::Of turns a context's API and extension list into a shader dialect and
 * two capabilities, without any real GL. A fake context answers the extension queries from a fixed
 * set and records each name asked, so the tests can judge both the answers and the questions.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/gl/gl_features.h"

namespace {

using gl::GlApi;
using gl::GlslDialect;

// A context of the given kind that offers the extensions it is given, and
// remembers which it was asked for (a WebGL context switches those on).
class FakeContext final : public gl::GlContext {
  public:
    FakeContext(GlApi api, std::set<std::string> extensions)
        : api_(api), extensions_(std::move(extensions)) {}
    GlApi api() const override { return api_; }
    // The name is recorded before the lookup, so a query for an extension that is not there counts
    // as asked too. The lookup matches whole names: "GL_EXT_depth_clamp_ext" does not satisfy a
    // query for "GL_EXT_depth_clamp".
    bool HasExtension(std::string_view name) override {
        asked.emplace(name);
        return extensions_.count(std::string(name)) > 0;
    }
    bool MakeCurrent() override { return true; }
    void Present() override {}
    bool HasWindow() const override { return false; }
    void DrawableSize(int& width, int& height) const override {
        width = 0;
        height = 0;
    }

    std::set<std::string> asked;

  private:
    GlApi api_;
    std::set<std::string> extensions_;
};

TEST(GlFeatures, TheContextPicksTheDialectAndEsFallsBackWhereAnExtensionIsMissing) {
    struct Case {
        const char* name;
        GlApi api;
        std::set<std::string> extensions;
        GlslDialect dialect;
        bool depthClamp;
        bool halfFloatTargets;
    };
    // The desktop row offers no extensions and still expects both capabilities, while the ES rows
    // get only what their extensions grant.
    const Case cases[] = {
        {"desktop GL has both without asking",
         GlApi::OpenGl33Core,
         {},
         GlslDialect::Core330,
         true,
         true},
        {"ES with nothing", GlApi::OpenGlEs3, {}, GlslDialect::Es300, false, false},
        {"ES with both",
         GlApi::OpenGlEs3,
         {"GL_EXT_depth_clamp", "GL_EXT_color_buffer_float"},
         GlslDialect::Es300,
         true,
         true},
        {"ES 3.0 renders half floats with the half-float extension too",
         GlApi::OpenGlEs3,
         {"GL_EXT_color_buffer_half_float"},
         GlslDialect::Es300,
         false,
         true},
        {"a look-alike name is no extension",
         GlApi::OpenGlEs3,
         {"GL_EXT_depth_clamp_ext", "EXT_color_buffer_float"},
         GlslDialect::Es300,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeContext context(c.api, c.extensions);
        const gl::GlFeatures features = gl::GlFeatures::Of(context);
        EXPECT_EQ(c.dialect, features.dialect);
        EXPECT_EQ(c.depthClamp, features.depthClamp);
        EXPECT_EQ(c.halfFloatTargets, features.halfFloatTargets);
    }
}

TEST(GlFeatures, AWebContextIsAskedOnlyForTheFloatExtensionItWillUse) {
    FakeContext context(GlApi::OpenGlEs3, {"GL_EXT_color_buffer_float"});
    gl::GlFeatures::Of(context);
    // Offering the full float extension has to settle the matter, so the half-float one must not
    // even be queried. This reads the record of the single call above, before the next line
    // queries the context again.
    EXPECT_EQ(0u, context.asked.count("GL_EXT_color_buffer_half_float"));
    // The float extension is offered and depth clamp is not, so the text names half-float targets
    // and leaves depth clamping to the shader.
    EXPECT_EQ("OpenGL ES 3, half-float render targets, depth clamped by the particle shader",
              gl::GlFeatures::Of(context).Describe());
}

}  // namespace
