#pragma once

#include <cassert>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace platform {

// A point or direction in world space: y is up, +z is forward and +x is right.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0)
        : x(xValue), y(yValue), z(zValue) {}
    // A point of the plane z = 0; implicit so that 2D positions pass where 3D ones are taken.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Drops z.
    constexpr Vector2 ToVector2() const { return {x, y}; }

    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A unit vector in the same direction; vectors too short to have one come back as zero.
    Vector3 normalized() const {
        const float length = magnitude();
        return length > 1e-5f ? Vector3(x / length, y / length, z / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(up, forward) is right, Cross(forward, up) is left.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps current toward target by at most maxDistanceDelta without overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 toTarget = target - current;
        const float distance = toTarget.magnitude();
        if (distance <= maxDistanceDelta || distance == 0.0f) {
            return target;
        }
        return current + toTarget / distance * maxDistanceDelta;
    }
    // The unsigned angle between two directions in degrees, 0..180; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (lengths < 1e-15f) {
            return 0.0f;
        }
        const float cosine = Mathf::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle signed like a rotation about axis: positive when a positive turn about axis
    // carries from toward to.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        const float angle = Angle(from, to);
        return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
    }
    // The part of vector along onNormal; zero when onNormal is zero.
    static constexpr Vector3 Project(Vector3 vector, Vector3 onNormal) {
        const float lengthSquared = Dot(onNormal, onNormal);
        if (lengthSquared < Mathf::Epsilon) {
            return zero();
        }
        return onNormal * (Dot(vector, onNormal) / lengthSquared);
    }
    // What is left of vector once its part along planeNormal is removed.
    static constexpr Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
        return vector - Project(vector, planeNormal);
    }
    // Mirrors a direction off a plane with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
        const float lengthSquared = vector.sqrMagnitude();
        if (lengthSquared <= maxLength * maxLength) {
            return vector;
        }
        return vector / std::sqrt(lengthSquared) * maxLength;
    }
};

}  // namespace platform
