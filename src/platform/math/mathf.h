#pragma once

#include <cmath>
#include <concepts>
#include <limits>

// Scalar helpers shared by the whole engine and the game. Angles are in degrees unless a
// name says otherwise.
namespace platform::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
// The smallest positive (denormal) float, not the machine epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// The one tolerance test the game uses for "approximately equal": relative for large values,
// a few denormals wide around zero.
constexpr bool Approximately(float a, float b) {
    const float absA = a < 0 ? -a : a;
    const float absB = b < 0 ? -b : b;
    const float difference = b - a < 0 ? a - b : b - a;
    const float relative = 0.000001f * (absA > absB ? absA : absB);
    const float floor = Epsilon * 8.0f;
    return difference < (relative > floor ? relative : floor);
}

// The integral overloads are templates so that a call mixing a float with int literals,
// such as Clamp(value, 0, 1), picks the float version instead of being ambiguous.
constexpr float Abs(float value) {
    return value < 0 ? -value : value;
}
template <std::integral T>
constexpr T Abs(T value) {
    return value < 0 ? -value : value;
}

constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
template <std::integral T>
constexpr T Min(T a, T b) {
    return a < b ? a : b;
}

constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
template <std::integral T>
constexpr T Max(T a, T b) {
    return a > b ? a : b;
}

constexpr float Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}
template <std::integral T>
constexpr T Clamp(T value, T min, T max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Where value lies between a and b, clamped to 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// Steps current toward target by at most maxDelta without overshooting.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Hermite ease between from and to; t is clamped.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

inline float Sqrt(float value) {
    return std::sqrt(value);
}
inline float Pow(float value, float power) {
    return std::pow(value, power);
}
inline float Exp(float power) {
    return std::exp(power);
}
inline float Log(float value) {
    return std::log(value);
}
inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Tan(float radians) {
    return std::tan(radians);
}
inline float Asin(float value) {
    return std::asin(value);
}
inline float Acos(float value) {
    return std::acos(value);
}
inline float Atan(float value) {
    return std::atan(value);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Floor(float value) {
    return std::floor(value);
}
inline float Ceil(float value) {
    return std::ceil(value);
}

// Rounds to the nearest integer; a value exactly halfway goes to the even neighbour.
float Round(float value);
// These saturate at the int range and read NaN as 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// Wraps t into [0, length).
float Repeat(float t, float length);
// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);
// The shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp that goes the short way around the circle; t is clamped.
float LerpAngle(float a, float b, float t);
// MoveTowards for angles: takes the short way and lands exactly on target.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Two-dimensional improved Perlin noise in [0, 1]: 0.5 on every integer lattice point, smooth
// in between, the same for the same input on every run.
float PerlinNoise(float x, float y);

}  // namespace platform::Mathf
