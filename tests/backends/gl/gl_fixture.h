#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/gl/offscreen_context.h"
#include "backends/gl/offscreen_drawing.h"
#include "platform/core/input.h"
#include "platform/math/color.h"
#include "platform/render/render_system.h"
#include "testing/engine_fixture.h"

namespace gl_testing {

// A fresh engine drawing for real through the GL renderer on an offscreen
// context, at a small screen size so that software GL stays quick. The context
// is the one the environment asks for (QT_OFFSCREEN_GL): CTest runs the suite
// on OpenGL ES 3 too.
class GlTest : public testing_support::EngineTest {
  protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 96;

    static void SetUpTestSuite() {
        std::string why;
        context_ = gl::CreateOffscreenContext(why);
        if (!context_) {
            skip_reason_ = why;
        }
    }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        if (!context_) {
            GTEST_SKIP() << "no offscreen OpenGL: " << skip_reason_;
        }
        platform::InputFeed::SetScreenSize(kWidth, kHeight);
        renderer_ = std::make_unique<gl::GlRenderer>(*context_);
        platform::RenderSystem::Get().set_device(renderer_.get());
    }
    void TearDown() override {
        if (renderer_) {
            platform::RenderSystem::Get().set_device(nullptr);
            renderer_.reset();
        }
    }

    // The screen's pixel at (x, y), origin lower left.
    platform::Color ScreenPixel(int x, int y) {
        std::vector<platform::Color> pixel;
        renderer_->ReadPixels(nullptr, x, y, 1, 1, pixel);
        return pixel.at(0);
    }

    gl::GlRenderer& renderer() { return *renderer_; }

  private:
    static inline std::unique_ptr<gl::OffscreenContext> context_;
    static inline std::string skip_reason_;
    std::unique_ptr<gl::GlRenderer> renderer_;
};

// Compares red, green and blue by their largest single difference and ignores alpha. The default
// 0.02 allows about 5 steps of an 8-bit channel (0.02 x 255 = 5.1). A failure prints both colours.
inline ::testing::AssertionResult Near(platform::Color got, platform::Color want,
                                       float tolerance = 0.02f) {
    const float d =
        std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

}  // namespace gl_testing
