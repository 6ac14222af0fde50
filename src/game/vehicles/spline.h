#pragma once

#include <span>
#include <vector>

#include "platform/math/vector3.h"

namespace qt {

// Uniform Catmull-Rom splines (tension 0.5) through a road's authored points.
class CatmullRom {
  public:
    // The control points for Interp: the authored points with one extra point mirrored
    // before the first and after the last, so the curve starts and ends on them. Fewer
    // than two points have no neighbour to mirror: they are copied and repeated instead.
    static std::vector<platform::Vector3> PathControlPointGenerator(
        std::span<const platform::Vector3> path);
    // The same into reused storage: `controlPoints` is resized to two more than `path`.
    static void PathControlPointGenerator(std::span<const platform::Vector3> path,
                                          std::vector<platform::Vector3>& controlPoints);

    // The point at t in 0..1 of the spline through `pts` (at least 4 control points; with
    // fewer the nearest control point stands in for the curve, or zero for none).
    static platform::Vector3 Interp(std::span<const platform::Vector3> pts, float t);

    // Approximate arc length, `path` taken as control points directly.
    static float PathLength(std::span<const platform::Vector3> path);
};

}  // namespace qt
