#pragma once

#include "platform/math/vector3.h"

namespace platform {

// A rotation. A positive angle about an axis turns the way a positive turn about y carries +z
// toward +x. Euler angles are degrees, applied as z, then x, then y:
// Euler(x, y, z) == Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z).
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A turn of degrees about axis; identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward is forward and whose up lies as close to up as it can.
    // Identity for a zero forward; when forward is parallel to up, the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // The shortest turn that carries the direction from onto the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Rotations read back in [0, 360) on every axis, pitch (x) in [0, 90] or [270, 360).
    // At pitch +-90, where yaw and roll turn about the same axis, roll reads 0 and yaw
    // carries the whole turn. Readings within a hair of 360 read 0, so a full turn is 0.
    Vector3 eulerAngles() const;
    // Angle in [0, 360] degrees and a unit axis; the axis is +x for the identity.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Undoes this rotation (the conjugate, scaled for quaternions that are not unit length).
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the turn from a to b, 0..180.
    static float Angle(Quaternion a, Quaternion b);

    // Interpolations take the short way round and return unit quaternions; t is clamped
    // except in the Unclamped forms.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit length; a zero quaternion becomes the identity.
    static Quaternion Normalize(Quaternion rotation);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Composition: (a * b) * v == a * (b * v), that is b is applied first.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    // Rotates a vector.
    friend Vector3 operator*(Quaternion rotation, Vector3 point);

    // True when both describe about the same rotation, q and -q included.
    bool operator==(const Quaternion& other) const;
};

}  // namespace platform
