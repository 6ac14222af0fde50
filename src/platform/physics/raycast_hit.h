#pragma once

#include "platform/math/vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// One collider that a ray cast hit. Good for the frame it was made in.
struct RaycastHit {
    Collider* collider = nullptr;
    // Where the ray entered the collider, and the outward normal of the face it entered.
    Vector3 point;
    Vector3 normal;
    // From the ray's origin to the point.
    float distance = 0.0f;

    // The transform of the rigid body the collider moves with, or of the collider itself when
    // it has none, so that a hit on a car's child collider names the car.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace platform
