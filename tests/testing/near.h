/*
 * Compares vectors, rectangles, colours and angles with a tolerance, and turns a mismatch into a
 * readable test failure. Each Near overload tests its components with Within and hands the outcome
 * to Verdict, which prints both values through the matching Show. ExpectNear wraps Near in a
 * non-fatal check, so a test goes on after a mismatch. A new value type needs a Show and a Near
 * overload, both declared above the templates that call them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

// Near-equality for the engine's small value types, shared by every test: each component
// lies within the tolerance of the expected one. The failure shows both values whole.
namespace testing_support {

inline constexpr float kNearTolerance = 1e-4f;

namespace near_detail {

// The bound is inclusive. A NaN on either side fails, because comparing NaN with <= is false.
inline bool Within(float actual, float expected, float tolerance) {
    return platform::Mathf::Abs(actual - expected) <= tolerance;
}

// std::to_string prints six decimals, enough to see a difference just over the default tolerance
// of 0.0001.
inline std::string Show(platform::Vector2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
inline std::string Show(platform::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}
inline std::string Show(platform::Rect r) {
    return "(x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", width " +
           std::to_string(r.width) + ", height " + std::to_string(r.height) + ")";
}
inline std::string Show(platform::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// Show is looked up from here, and the argument types bring in only their own namespace, platform,
// so an overload declared further down would not be found.
template <class T>
::testing::AssertionResult Verdict(bool near, const T& actual, const T& expected, float tolerance) {
    // Success returns before any text is built, so passing checks don't pay for the strings.
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

}  // namespace near_detail

// The test is per axis, not by distance: an offset of 0.00009 on both axes passes, though its
// length is about 0.00013.
inline ::testing::AssertionResult Near(platform::Vector2 actual, platform::Vector2 expected,
                                       float tolerance = kNearTolerance) {
    using near_detail::Within;
    return near_detail::Verdict(
        Within(actual.x, expected.x, tolerance) && Within(actual.y, expected.y, tolerance), actual,
        expected, tolerance);
}

inline ::testing::AssertionResult Near(platform::Vector3 actual, platform::Vector3 expected,
                                       float tolerance = kNearTolerance) {
    using near_detail::Within;
    return near_detail::Verdict(Within(actual.x, expected.x, tolerance) &&
                                    Within(actual.y, expected.y, tolerance) &&
                                    Within(actual.z, expected.z, tolerance),
                                actual, expected, tolerance);
}

// Position and size are compared, not the far edges, so x + width may differ by up to twice the
// tolerance.
inline ::testing::AssertionResult Near(platform::Rect actual, platform::Rect expected,
                                       float tolerance = kNearTolerance) {
    using near_detail::Within;
    return near_detail::Verdict(Within(actual.x, expected.x, tolerance) &&
                                    Within(actual.y, expected.y, tolerance) &&
                                    Within(actual.width, expected.width, tolerance) &&
                                    Within(actual.height, expected.height, tolerance),
                                actual, expected, tolerance);
}

// Alpha counts like the other channels, so colours that differ only in opacity are not near.
inline ::testing::AssertionResult Near(platform::Color actual, platform::Color expected,
                                       float tolerance = kNearTolerance) {
    using near_detail::Within;
    return near_detail::Verdict(
        Within(actual.r, expected.r, tolerance) && Within(actual.g, expected.g, tolerance) &&
            Within(actual.b, expected.b, tolerance) && Within(actual.a, expected.a, tolerance),
        actual, expected, tolerance);
}

// The same as an expectation, for tests that check many values in a row; `what` names the
// value in the failure.
template <class T>
void ExpectNear(const T& actual, const std::type_identity_t<T>& expected,
                float tolerance = kNearTolerance) {
    // T is deduced from `actual` alone, so `expected` may be a braced list such as {1, 2} or
    // anything that converts to T.
    EXPECT_TRUE(Near(actual, expected, tolerance));
}
template <class T>
void ExpectNear(const T& actual, const std::type_identity_t<T>& expected, float tolerance,
                const std::string& what) {
    // The failure is reported at this line of the header rather than at the caller's, so `what` is
    // what tells one value from another.
    EXPECT_TRUE(Near(actual, expected, tolerance)) << what;
}
template <class T>
void ExpectNear(const T& actual, const std::type_identity_t<T>& expected, const std::string& what) {
    ExpectNear(actual, expected, kNearTolerance, what);
}

// Angles compared around the circle, so 359.9999 and 0 are near.
inline ::testing::AssertionResult DegreesNear(float actual, float expected,
                                              float tolerance = 1e-3f) {
    // The difference is taken the short way round: 359.9995 against 0 differs by 0.0005 and passes
    // at the default 0.001, where plain subtraction would give 359.9995.
    if (platform::Mathf::Abs(platform::Mathf::DeltaAngle(actual, expected)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " degrees is not " << expected;
}

}  // namespace testing_support
