/*
 * Provides a pair of floats as a value type for 2D positions, directions and sizes, with
 * arithmetic, length and interpolation helpers. Compound assignments go through the binary
 * operators, and Lerp clamps t before handing over to LerpUnclamped. Functions that need a square
 * root are not constexpr; the purely arithmetic ones are.
 */
#pragma once

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Needs no square root, so it suits comparing lengths: (3, 4) gives 25 where magnitude() gives
    // 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A unit vector in the same direction; vectors too short to have one come back as zero.
    Vector2 normalized() const {
        // The length is taken once and tested before dividing, so a zero vector does not turn into
        // NaN.
        const float length = magnitude();
        return length > 1e-5f ? Vector2(x / length, y / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    // Compares components exactly, without a tolerance, so results of rounding arithmetic may
    // differ from the value expected.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    // The divisor is not checked here; callers test it first, as normalized() and MoveTowards do.
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works on each component separately, so the result may equal neither input: (1, 5) and (3, 2)
    // give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Values of t outside 0..1 extrapolate along the line through a and b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps current toward target by at most maxDistanceDelta without overshooting.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 toTarget = target - current;
        const float distance = toTarget.magnitude();
        // The zero test matters when maxDistanceDelta is negative: the first test then fails even
        // at the target, and the step would divide zero by zero.
        if (distance <= maxDistanceDelta || distance == 0.0f) {
            return target;
        }
        // From (0, 0) toward (3, 4) with a delta of 2, the distance is 5 and the result (1.2,
        // 1.6). A negative delta steps away from target.
        return current + toTarget / distance * maxDistanceDelta;
    }
};

}  // namespace platform
