/*
 * Checks an axis-aligned box for containment, overlap, growth and ray entry, and checks that a ray
 * normalises its direction. Boxes are given as centre and full size, and expected values follow
 * from their corners.
 */
#include "platform/math/bounds.h"

#include <gtest/gtest.h>

#include "testing/near.h"

namespace platform {
namespace {

using testing_support::Near;

TEST(BoundsTest, ContainsIntersectsAndEncapsulate) {
    Bounds box({0, 0, 0}, {2, 4, 6});
    EXPECT_TRUE(Near(box.min(), {-1, -2, -3}));
    EXPECT_TRUE(Near(box.max(), {1, 2, 3}));
    EXPECT_TRUE(box.Contains({1, 2, 3})) << "faces are inside";
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    // The box ends at x = 1 and the other spans 1 to 3, so they share a face. Moved to 2.1 it
    // starts at 1.1 and misses.
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching";
    EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));

    box.Encapsulate(Vector3(5, -4, 0));
    EXPECT_TRUE(Near(box.min(), {-1, -4, -3}));
    EXPECT_TRUE(Near(box.max(), {5, 2, 3}));
    // This box reaches up to 10 + 0.5 = 10.5. With the bottom at -4 from the point above, the
    // height becomes 14.5.
    box.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(box.max(), {5, 10.5f, 3}));
    EXPECT_TRUE(Near(box.size(), {6, 14.5f, 6}));
}

TEST(BoundsTest, IntersectRayReportsTheEntryDistance) {
    const Bounds box({0, 0, 5}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The box spans -1 to 1 in x and y and 4 to 6 in z. The diagonal ray moves 2 along both x and
    // z to meet the edge at (-1, 0, 4), a distance of 2 times the square root of 2.
    const Case cases[] = {
        {Ray({0, 0, 0}, {0, 0, 1}), true, 4},
        {Ray({0, 0, 0}, {0, 0, -1}), false, 0},  // behind
        {Ray({0, 3, 0}, {0, 0, 1}), false, 0},   // passes above
        {Ray({0, 0, 5}, {1, 0, 0}), true, 0},    // starts inside
        {Ray({-3, 0, 2}, {1, 0, 1}), true, 2.0f * 1.41421356f},
        {Ray({1, 0, 0}, {0, 0, 1}), true, 4},  // grazes a face
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(RayTest, DirectionIsNormalised) {
    const Ray ray({1, 1, 1}, {0, 0, 10});
    EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
    // Distances along a ray are in world units only because the direction has length one: 1 + 2.5
    // = 3.5.
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 1, 3.5f}));
}

}  // namespace
}  // namespace platform
