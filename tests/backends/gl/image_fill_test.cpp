/*
 * Checks the polygon behind a radial image fill by geometry alone, with no GL context. Each test
 * asks gl::RadialFillFan for a fan in the unit square and measures it with two helpers: one adds
 * up its area, the other tells whether a point lies in it. Both read the fan as triangles that
 * share point 0, and both rest on the same signed cross product.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/gl/image_fill.h"

namespace {

using Method = platform::Image::FillMethod;
using platform::Vector2;

// Twice the signed area of triangle abc: positive when c lies to the left of the line from a to b
// with y upwards, zero when the three are in line. For (0, 0), (1, 0), (0, 1) it is 1 * 1 - 0 * 0
// = 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Sums each triangle without its sign, so either winding gives the same area, but a fan folded
// over itself would count the overlap twice. Fewer than three points give 0.
float AreaOf(const gl::FillFan& fan) {
    float area = 0.0f;
    for (int i = 1; i + 1 < fan.count; ++i) {
        area += std::abs(Cross(fan.points[0], fan.points[static_cast<std::size_t>(i)],
                               fan.points[static_cast<std::size_t>(i + 1)])) *
                0.5f;
    }
    return area;
}

bool Covers(const gl::FillFan& fan, Vector2 p) {
    for (int i = 1; i + 1 < fan.count; ++i) {
        const Vector2 a = fan.points[0];
        const Vector2 b = fan.points[static_cast<std::size_t>(i)];
        const Vector2 c = fan.points[static_cast<std::size_t>(i + 1)];
        const float d1 = Cross(a, b, p);
        const float d2 = Cross(b, c, p);
        const float d3 = Cross(c, a, p);
        // A point is inside when the three cross products do not disagree in sign, whichever way
        // the triangle winds. A zero counts for neither side, so a point on an edge is covered.
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

// Each case: a fill, the share of the unit square it covers, a point it must
// cover and one it must leave out.
TEST(ImageFill, RadialFillsSweepFromTheirOriginInTheirSense) {
    struct Case {
        const char* name;
        Method method;
        // The number's meaning depends on the method: 1 is the right edge for Radial360 but the
        // left edge for Radial180, and for Radial90 the numbers name corners.
        int origin;
        bool clockwise;
        float amount;
        // Not always equal to the amount, which is a share of the sweep's angle. A quarter of the
        // half turn about the left edge's middle is 45 degrees, a triangle with legs of 0.5: 0.5 *
        // 0.5 / 2 = 0.125.
        float area;
        Vector2 covered;
        // The point left out, not a direction. A full fill leaves out nothing in the square, so
        // its case uses (2, 2).
        Vector2 left;
    };
    const Case cases[] = {
        {"360 from the bottom, clockwise, a quarter",
         Method::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {0.25f, 0.25f},
         {0.75f, 0.25f}},
        {"360 from the bottom, counter-clockwise",
         Method::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"360 from the top, clockwise, half",
         Method::Radial360,
         2,
         true,
         0.5f,
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f}},
        {"360 from the left, clockwise, an eighth",
         Method::Radial360,
         3,
         true,
         0.125f,
         0.125f,
         {0.1f, 0.6f},
         {0.1f, 0.4f}},
        {"360 from the right, three quarters",
         Method::Radial360,
         1,
         false,
         0.75f,
         0.75f,
         {0.9f, 0.9f},
         {0.9f, 0.1f}},
        {"90 about the lower left, clockwise, half",
         Method::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {0.2f, 0.8f},
         {0.8f, 0.2f}},
        {"90 about the lower left, counter-clockwise",
         Method::Radial90,
         0,
         false,
         0.5f,
         0.5f,
         {0.8f, 0.2f},
         {0.2f, 0.8f}},
        {"90 about the upper right, clockwise, half",
         Method::Radial90,
         2,
         true,
         0.5f,
         0.5f,
         {0.8f, 0.2f},
         {0.2f, 0.8f}},
        {"180 about the bottom, clockwise, half",
         Method::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {0.25f, 0.5f},
         {0.75f, 0.5f}},
        {"180 about the left, counter-clockwise, a quarter",
         Method::Radial180,
         1,
         false,
         0.25f,
         0.125f,
         {0.2f, 0.1f},
         {0.4f, 0.9f}},
        {"180 about the top, full",
         Method::Radial180,
         2,
         true,
         1.0f,
         1.0f,
         {0.1f, 0.1f},
         {2.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gl::FillFan fan = gl::RadialFillFan(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(c.area, AreaOf(fan), 1e-4f);
        EXPECT_TRUE(Covers(fan, c.covered));
        EXPECT_FALSE(Covers(fan, c.left));
    }
}

TEST(ImageFill, EmptyAndFullFillsAndOutOfRangeAmounts) {
    for (Method method : {Method::Radial90, Method::Radial180, Method::Radial360}) {
        SCOPED_TRACE(static_cast<int>(method));
        EXPECT_EQ(0, gl::RadialFillFan(method, 0, true, 0.0f).count);
        // Amounts at or below zero must give no points at all, not merely a fan without area;
        // amounts above one fill the square exactly as one does.
        EXPECT_EQ(0, gl::RadialFillFan(method, 1, false, -0.5f).count);
        for (int origin = 0; origin < 4; ++origin) {
            EXPECT_NEAR(1.0f, AreaOf(gl::RadialFillFan(method, origin, true, 1.0f)), 1e-4f);
            EXPECT_NEAR(1.0f, AreaOf(gl::RadialFillFan(method, origin, false, 7.0f)), 1e-4f);
        }
    }
}

}  // namespace
