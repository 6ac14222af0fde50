/*
 * Checks 4x4 transforms against results worked out another way: composed matrices against separate
 * scale, turn and move steps, inverses against the identity, and projected points against known
 * clip positions. MatrixNear compares whole matrices and Near compares points, both with a
 * tolerance because the products round.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "testing/near.h"

namespace platform {
namespace {

using testing_support::Near;

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected) {
    // Stops at the first element off by more than 1e-4 and reports its index in m, so a failure
    // points at one entry.
    for (int i = 0; i < 16; ++i) {
        if (Mathf::Abs(actual.m[i] - expected.m[i]) > 1e-4f) {
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual.m[i] << ", not " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 translation(3, -1, 2);
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    const Vector3 scale(2, 3, 4);
    const Matrix4x4 trs = Matrix4x4::TRS(translation, rotation, scale);

    // Local +z scaled by 4, turned to +x, then moved.
    EXPECT_TRUE(Near(trs.MultiplyPoint(Vector3::forward()), {7, -1, 2}));
    // Scaling gives (2, 3, 4), the quarter turn (4, 3, -2) and the move (7, 2, 0); another order
    // of steps would end elsewhere.
    const Vector3 point(1, 1, 1);
    EXPECT_TRUE(
        Near(trs.MultiplyPoint(point), translation + rotation * Vector3::Scale(scale, point)));
    // An affine matrix leaves w at 1, so the divide in MultiplyPoint changes nothing and both
    // calls agree.
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(point), trs.MultiplyPoint(point)));
    // A vector has no position, so the translation must drop out.
    EXPECT_TRUE(Near(trs.MultiplyVector(point), rotation * Vector3::Scale(scale, point)));
    EXPECT_TRUE(Near(trs.GetPosition(), translation));
    EXPECT_TRUE(trs.rotation() == rotation);
    EXPECT_TRUE(MatrixNear(trs, Matrix4x4::Translate(translation) * Matrix4x4::Rotate(rotation) *
                                    Matrix4x4::Scale(scale)));
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 60, 90), {1, 2, 0.5f}),
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 100),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
    };
    for (const Matrix4x4& matrix : matrices) {
        EXPECT_TRUE(MatrixNear(matrix * matrix.inverse(), Matrix4x4::identity()));
        EXPECT_TRUE(MatrixNear(matrix.inverse() * matrix, Matrix4x4::identity()));
        // z = -3 lies between the near and far planes of both projections, which keeps the divide
        // by w well away from zero.
        const Vector3 point(0.5f, -0.25f, -3);
        EXPECT_TRUE(
            Near(matrix.inverse().MultiplyPoint(matrix.MultiplyPoint(point)), point, 1e-3f));
    }
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
    // A zero scale flattens one axis, which cannot be undone; the answer is the zero matrix and
    // not one full of infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero()) << "singular";
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    // Points on the near and far planes of a camera looking down -z land on clip depth -1 and 1.
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 1, 1, 10);
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, -10}), {0, 0, 1}));
    // At 90 degrees the top of the view is at y = distance.
    EXPECT_TRUE(
        Near(projection.MultiplyPoint({0, 5, -5}), {0, 1, projection.MultiplyPoint({0, 0, -5}).z}));
}

}  // namespace
}  // namespace platform
