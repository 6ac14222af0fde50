/*
 * A four-float value type whose operators return new values and leave their operands alone. The
 * compound assignments are built on the binary operators, magnitude() and normalized() on
 * sqrMagnitude(), and Lerp on LerpUnclamped, so a change to a basic operation carries through to
 * those above it. All four components count alike in lengths, dot products and comparison, w
 * included.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace platform {

// Homogeneous coordinates and shader parameters.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // w = 0 makes a direction, w = 1 a point.
    constexpr Vector4(Vector3 v, float wValue = 0) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Drops w (no perspective divide).
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    explicit constexpr operator Vector3() const { return ToVector3(); }

    constexpr float operator[](int index) const {
        // Where assert is compiled out, an index outside 0 to 3 falls through to w.
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float length = magnitude();
        // A length of 1e-5 or less gives the zero vector, so callers cannot count on a unit
        // result. Example: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
        return length > 1e-5f ? *this / length : zero();
    }

    // Exact comparison with no tolerance: values that differ by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    friend constexpr Vector4 operator/(Vector4 v, float s) {
        return {v.x / s, v.y / s, v.z / s, v.w / s};
    }
    constexpr Vector4& operator+=(Vector4 other) { return *this = *this + other; }
    constexpr Vector4& operator-=(Vector4 other) { return *this = *this - other; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // A t outside 0 to 1 runs past the ends: from 2 to 6, t = 1.5 gives 2 + 4 * 1.5 = 8, where
        // Lerp stops at 6.
        return a + (b - a) * t;
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

}  // namespace platform
