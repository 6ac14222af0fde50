#include "game/vehicles/spline.h"

#include <cmath>
#include <cstddef>

#include "platform/math/mathf.h"

namespace qt {

using platform::Vector3;

std::vector<Vector3> CatmullRom::PathControlPointGenerator(std::span<const Vector3> path) {
    std::vector<Vector3> controlPoints;
    PathControlPointGenerator(path, controlPoints);
    return controlPoints;
}

void CatmullRom::PathControlPointGenerator(std::span<const Vector3> path,
                                           std::vector<Vector3>& controlPoints) {
    const std::size_t count = path.size();
    controlPoints.resize(count + 2);
    if (count < 2) {
        // Nothing to mirror through: a lone point (or the origin) stands for the whole curve.
        const Vector3 only = count == 1 ? path[0] : Vector3::zero();
        for (Vector3& point : controlPoints) {
            point = only;
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        controlPoints[i + 1] = path[i];
    }
    // Mirroring the end points through their neighbours makes the curve start and end on
    // them with the direction of the first and last segment.
    controlPoints[0] = controlPoints[1] + (controlPoints[1] - controlPoints[2]);
    controlPoints[count + 1] =
        controlPoints[count] + (controlPoints[count] - controlPoints[count - 1]);
}

Vector3 CatmullRom::Interp(std::span<const Vector3> pts, float t) {
    const int count = static_cast<int>(pts.size());
    if (count < 4) {
        if (count == 0) {
            return Vector3::zero();
        }
        return count == 1 ? pts[0] : pts[1];
    }
    const int sections = count - 3;
    const float s = static_cast<float>(sections) * t;
    // t = 1 lands in the last section instead of past it; t below 0 stays in the first.
    const int section =
        platform::Mathf::Max(0, platform::Mathf::Min(static_cast<int>(std::floor(s)), count - 4));
    const float u = s - static_cast<float>(section);

    const Vector3 p0 = pts[static_cast<std::size_t>(section)];
    const Vector3 p1 = pts[static_cast<std::size_t>(section) + 1];
    const Vector3 p2 = pts[static_cast<std::size_t>(section) + 2];
    const Vector3 p3 = pts[static_cast<std::size_t>(section) + 3];
    return 0.5f * ((-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (u * u * u) +
                   (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (u * u) + (-p0 + p2) * u + 2.0f * p1);
}

float CatmullRom::PathLength(std::span<const Vector3> path) {
    const int steps = 30 * static_cast<int>(path.size());
    if (steps <= 0) {
        return 0.0f;
    }
    float length = 0.0f;
    Vector3 previous = Interp(path, 0.0f);
    for (int i = 0; i < steps; ++i) {
        const Vector3 next = Interp(path, static_cast<float>(i + 1) / static_cast<float>(steps));
        length += Vector3::Distance(previous, next);
        previous = next;
    }
    return length;
}

}  // namespace qt
