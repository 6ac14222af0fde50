/*
 * Checks that a colour survives conversion to linear space and back within 1e-5, that mid grey
 * darkens on the way to linear, and that alpha passes through both conversions untouched.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ColorTest, LinearAndGammaRoundTrip) {
    // Values on both sides of the curves' linear toe.
    const float values[] = {0.0f, 0.002f, 0.03f, 0.04045f, 0.2f, 0.5f, 0.8f, 1.0f};
    for (float v : values) {
        // The three channels get different values, so a channel read from the wrong place shows
        // up: v = 0.2 gives 0.2, 0.1 and 0.8.
        const Color gammaColor(v, v * 0.5f, 1.0f - v, 0.25f);
        const Color back = gammaColor.linear().gamma();
        EXPECT_NEAR(back.r, gammaColor.r, 1e-5f) << v;
        EXPECT_NEAR(back.g, gammaColor.g, 1e-5f) << v;
        EXPECT_NEAR(back.b, gammaColor.b, 1e-5f) << v;
        EXPECT_EQ(back.a, 0.25f) << "alpha is not a colour channel";
    }
}

TEST(ColorTest, GammaMidGreyIsDarkerInLinearSpace) {
    const Color linear = Color(0.5f, 1.0f, 0.0f, 0.7f).linear();
    EXPECT_NEAR(linear.r, 0.21404f, 1e-4f);
    EXPECT_EQ(linear.g, 1.0f);
    EXPECT_EQ(linear.b, 0.0f);
    EXPECT_EQ(linear.a, 0.7f);
    EXPECT_NEAR(Color(0.21404f, 0, 0).gamma().r, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace platform
