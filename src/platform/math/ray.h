#pragma once

#include "platform/math/vector3.h"

namespace platform {

// A half line from origin; the direction is kept at unit length so that distances along it
// are world distances.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection)
        : origin(rayOrigin), direction(rayDirection.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
