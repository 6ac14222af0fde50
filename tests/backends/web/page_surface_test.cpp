#include "backends/web/page_surface.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A phone of 390 x 844 CSS pixels at three device pixels each draws at 1170 x 2532.
TEST(PageSurfaceTest, TheScreenIsTheCanvasInDevicePixels) {
    struct Case {
        double cssWidth, cssHeight, ratio;
        int width, height;
    };
    const Case cases[] = {
        {390, 844, 3.0, 1170, 2532},
        {390, 844, 1.0, 390, 844},
        {412, 915, 2.625, 1082, 2402},  // rounded to whole pixels
        {390, 844, 0.0, 390, 844},      // a ratio that is no ratio counts as 1
        {390, 844, std::numeric_limits<double>::quiet_NaN(), 390, 844},
        {0, 0, 2.0, 1, 1},  // a canvas not laid out yet still has a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cssWidth << "x" << c.cssHeight << " @" << c.ratio);
        const web::PageSurface surface = web::SurfaceFor(c.cssWidth, c.cssHeight, c.ratio);
        EXPECT_EQ(surface.width, c.width);
        EXPECT_EQ(surface.height, c.height);
    }
}

// Touches come in CSS pixels from the canvas's upper left; the game's screen counts
// device pixels from the lower left.
TEST(PageSurfaceTest, APointOnThePageIsScaledAndTurnedUpsideDown) {
    const web::PageSurface surface = web::SurfaceFor(390, 844, 3.0);
    EXPECT_EQ(surface.ToScreen(0, 0), platform::Vector2(0.0f, 2532.0f));
    EXPECT_EQ(surface.ToScreen(390, 844), platform::Vector2(1170.0f, 0.0f));
    EXPECT_EQ(surface.ToScreen(100.5, 200), platform::Vector2(301.5f, 1932.0f));
}

TEST(PageSurfaceTest, TheSafeAreaLeavesTheInsetsOutOnTheGameScreen) {
    const web::PageSurface surface = web::SurfaceFor(390, 844, 3.0);
    // A notch above, the home bar below.
    web::SafeRect safe = web::SafeAreaOf(surface, 47, 0, 34, 0);
    EXPECT_FLOAT_EQ(safe.x, 0.0f);
    EXPECT_FLOAT_EQ(safe.y, 34.0f * 3.0f);
    EXPECT_FLOAT_EQ(safe.width, 1170.0f);
    EXPECT_FLOAT_EQ(safe.height, 2532.0f - (47.0f + 34.0f) * 3.0f);

    // Turned on its side, the notch is left.
    safe = web::SafeAreaOf(web::SurfaceFor(844, 390, 3.0), 0, 0, 21, 47);
    EXPECT_FLOAT_EQ(safe.x, 47.0f * 3.0f);
    EXPECT_FLOAT_EQ(safe.y, 21.0f * 3.0f);
    EXPECT_FLOAT_EQ(safe.width, (844.0f - 47.0f) * 3.0f);

    // Insets that are no numbers or more than the screen never make a negative area.
    safe = web::SafeAreaOf(surface, -5, std::numeric_limits<double>::infinity(), 900, 500);
    EXPECT_GE(safe.width, 0.0f);
    EXPECT_GE(safe.height, 0.0f);
    EXPECT_LE(safe.x + safe.width, 1170.0f);
    EXPECT_LE(safe.y + safe.height, 2532.0f);
}

}  // namespace
