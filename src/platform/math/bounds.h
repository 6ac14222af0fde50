#pragma once

#include "platform/math/mathf.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace platform {

// An axis-aligned box given by its center and half its size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, as callers usually know it.
    constexpr Bounds(Vector3 boxCenter, Vector3 size) : center(boxCenter), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 lower, Vector3 upper) {
        extents = (upper - lower) * 0.5f;
        center = lower + extents;
    }

    // Faces count as inside.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lower = min();
        const Vector3 upper = max();
        return point.x >= lower.x && point.x <= upper.x && point.y >= lower.y &&
               point.y <= upper.y && point.z >= lower.z && point.z <= upper.z;
    }
    // Boxes that only touch intersect.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lower = min(), upper = max();
        const Vector3 otherLower = other.min(), otherUpper = other.max();
        return lower.x <= otherUpper.x && upper.x >= otherLower.x && lower.y <= otherUpper.y &&
               upper.y >= otherLower.y && lower.z <= otherUpper.z && upper.z >= otherLower.z;
    }
    // Grows the box just enough to hold point.
    constexpr void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }

    // Slab test. On a hit, distance is where the ray enters the box along its direction, or 0
    // when the origin lies inside; boxes behind the origin are missed.
    constexpr bool IntersectRay(const Ray& ray, float& distance) const {
        const Vector3 lower = min(), upper = max();
        float entry = Mathf::NegativeInfinity;
        float exit = Mathf::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            const float origin = ray.origin[axis];
            const float direction = ray.direction[axis];
            if (direction == 0.0f) {
                if (origin < lower[axis] || origin > upper[axis]) {
                    return false;
                }
                continue;
            }
            float near = (lower[axis] - origin) / direction;
            float far = (upper[axis] - origin) / direction;
            if (near > far) {
                const float swap = near;
                near = far;
                far = swap;
            }
            entry = Mathf::Max(entry, near);
            exit = Mathf::Min(exit, far);
            if (entry > exit) {
                return false;
            }
        }
        if (exit < 0.0f) {
            return false;
        }
        distance = Mathf::Max(entry, 0.0f);
        return true;
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace platform
