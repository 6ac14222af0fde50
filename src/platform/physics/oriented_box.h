#pragma once

#include "platform/math/bounds.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace platform {

// A box in world space: a center, three unit axes at right angles and the half size along
// each. Box colliders give one; the overlap and ray tests work on it.
struct OrientedBox {
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;

    // The world-aligned box around it.
    Bounds bounds() const;

    // Separating-axis test over the 15 candidate axes; boxes that only touch overlap.
    static bool Overlap(const OrientedBox& a, const OrientedBox& b);

    // Where the ray enters the box within maxDistance: distance along the ray and the outward
    // normal of the face it enters. A ray that starts inside does not hit, as a ray cast from
    // within a collider does not see it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace platform
