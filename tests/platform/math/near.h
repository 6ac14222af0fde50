/*
 * Compares vectors and angles within a tolerance and returns an AssertionResult, so a failed
 * EXPECT_TRUE prints the values.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace math_testing {

// The tolerance bounds the length of the difference, not each component: being off by 1e-4 in both
// x and y is about 1.41e-4 and fails.
inline ::testing::AssertionResult VectorNear(platform::Vector3 actual, platform::Vector3 expected,
                                             float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Angles compared around the circle, so 359.9999 and 0 are near.
inline ::testing::AssertionResult DegreesNear(float actual, float expected,
                                              float tolerance = 1e-3f) {
    // Full turns count as no difference, so 360 passes against 0; a test that needs a reading
    // below 360 must check that itself.
    if (platform::Mathf::Abs(platform::Mathf::DeltaAngle(actual, expected)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " degrees is not " << expected;
}

}  // namespace math_testing
