#include "game/vehicles/spline.h"
#include "testing/near.h"

#include <gtest/gtest.h>

#include <vector>

namespace qt {
namespace {

using testing_support::ExpectNear;
// Sampled paths are exact to float rounding.
constexpr float kPathTolerance = 1e-5f;

using platform::Vector3;

TEST(CatmullRomTest, ControlPointsMirrorTheEndsThroughTheirNeighbours) {
    const std::vector<Vector3> path = {{0, 0, -0.5f}, {0.2f, 0, 0}, {0.5f, 0, 0.1f}};
    const std::vector<Vector3> control = CatmullRom::PathControlPointGenerator(path);
    ASSERT_EQ(control.size(), path.size() + 2);
    ExpectNear(control[0], {-0.2f, 0, -1.0f}, kPathTolerance);
    ExpectNear(control[1], path[0], kPathTolerance);
    ExpectNear(control[2], path[1], kPathTolerance);
    ExpectNear(control[3], path[2], kPathTolerance);
    ExpectNear(control[4], {0.8f, 0, 0.2f}, kPathTolerance);

    // A closed curve gets no special treatment: its ends are mirrored like any other.
    const std::vector<Vector3> ring = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}};
    const std::vector<Vector3> ringControl = CatmullRom::PathControlPointGenerator(ring);
    ExpectNear(ringControl.front(), {-1, 0, 0}, kPathTolerance);
    ExpectNear(ringControl.back(), {-1, 0, -1}, kPathTolerance);
}

TEST(CatmullRomTest, CurvePassesThroughEveryAuthoredPointInOrder) {
    const std::vector<Vector3> path = {
        {0, 0, -0.5f}, {0.1f, 0, -0.1f}, {0.3f, 0.2f, 0}, {0.5f, 0, 0}};
    const std::vector<Vector3> control = CatmullRom::PathControlPointGenerator(path);
    const float sections = static_cast<float>(control.size() - 3);
    for (std::size_t j = 0; j < path.size(); ++j) {
        SCOPED_TRACE(j);
        ExpectNear(CatmullRom::Interp(control, static_cast<float>(j) / sections), path[j],
                   kPathTolerance);
    }
    // t = 1 belongs to the last section, not to one past it; just below 1 is continuous.
    ExpectNear(CatmullRom::Interp(control, 0.9999f), path.back(), 1e-3f);
}

TEST(CatmullRomTest, MidSectionPointMatchesTheUniformWeights) {
    // At u = 1/2 uniform Catmull-Rom weighs its four control points -1, 9, 9, -1 (/16).
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 0, 0}, {1, 2, 1}, {3, 1, 4}, {5, 0, 2}};
    const auto midpoint = [](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
        return (-1.0f * p0 + 9.0f * p1 + 9.0f * p2 - p3) / 16.0f;
    };
    ExpectNear(CatmullRom::Interp(pts, 0.25f), midpoint(pts[0], pts[1], pts[2], pts[3]),
               kPathTolerance);
    ExpectNear(CatmullRom::Interp(pts, 0.75f), midpoint(pts[1], pts[2], pts[3], pts[4]),
               kPathTolerance);
}

TEST(CatmullRomTest, LengthOfControlPointsTakenDirectly) {
    // Evenly spaced collinear control points: the curve runs from the second to the
    // second-to-last at constant speed.
    const std::vector<Vector3> straight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    EXPECT_NEAR(CatmullRom::PathLength(straight), 2.0f, 1e-4f);
    EXPECT_EQ(CatmullRom::PathLength({}), 0.0f);

    // A quarter circle of radius 0.5 through authored points is close to pi / 4.
    std::vector<Vector3> arc;
    for (int i = 0; i <= 6; ++i) {
        const float angle = static_cast<float>(i) / 6.0f * 1.5707964f;
        arc.push_back({0.5f - 0.5f * std::cos(angle), 0, -0.5f + 0.5f * std::sin(angle)});
    }
    EXPECT_NEAR(CatmullRom::PathLength(CatmullRom::PathControlPointGenerator(arc)), 0.7854f, 2e-3f);
}

TEST(CatmullRomTest, TooFewPointsGiveAPointInsteadOfACrash) {
    const Vector3 lone{0.3f, 0, 0.2f};
    const std::vector<Vector3> one = {lone};
    const std::vector<Vector3> control = CatmullRom::PathControlPointGenerator(one);
    ASSERT_EQ(control.size(), 3u);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        ExpectNear(CatmullRom::Interp(control, t), lone, kPathTolerance);
    }
    EXPECT_EQ(CatmullRom::PathControlPointGenerator({}).size(), 2u);
    ExpectNear(CatmullRom::Interp({}, 0.5f), Vector3::zero(), kPathTolerance);
    // A parameter a little outside 0..1 stays within the control points.
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    ExpectNear(CatmullRom::Interp(pts, -0.01f), {0.99f, 0, 0}, 1e-4f);
}

}  // namespace
}  // namespace qt
