/*
 * Holds a colour as four floats with component-wise arithmetic and conversion between gamma and
 * linear values. Nothing clamps the channels, so sums and products may leave 0..1.
 */
#pragma once

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {

// Red, green, blue and alpha in 0..1. Values the game and templates write are
// gamma (sRGB) colours; the renderer converts them with `linear()`.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // Opaque by default, so a default Color is black rather than clear.
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // The exact sRGB transfer curves, alpha untouched.
    Color linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
    Color gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

    // Blends the stored values as they are, alpha included, without converting to linear first. t
    // is clamped, so the result never passes either end.
    static constexpr Color Lerp(Color from, Color to, float t) {
        t = Mathf::Clamp01(t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    // Scales alpha too: half of white is (0.5, 0.5, 0.5, 0.5), not an opaque gray.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

  private:
    // Gamma 0.5 becomes about 0.214. Small and negative values take the straight segment, so pow
    // never gets a negative base.
    static float ToLinear(float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    // Undoes ToLinear; its threshold is the other one seen from the linear side, 0.04045 / 12.92
    // being about 0.00313.
    static float ToGamma(float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }
};

}  // namespace platform
