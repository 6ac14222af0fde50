/*
 * Builds and applies 4x4 matrices for placing objects and projecting views. Vectors are columns
 * multiplied on the right, so in a product the right-hand matrix acts first, and translation sits
 * in column 3. The builders write their elements directly, while inverse and determinant share one
 * cofactor expansion.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a(row, k) * b(k, column);
            }
            product(row, column) = sum;
        }
    }
    return product;
}

// Sums the columns weighted by the vector's components, which equals the usual row-by-column
// product.
Vector4 operator*(const Matrix4x4& matrix, Vector4 v) {
    return matrix.GetColumn(0) * v.x + matrix.GetColumn(1) * v.y + matrix.GetColumn(2) * v.z +
           matrix.GetColumn(3) * v.w;
}

// Columns 2 and 1 are where the matrix sends the z and y axes, so they serve as the forward and up
// directions.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(GetColumn(2).ToVector3(), GetColumn(1).ToVector3());
}

// Divides by w, as a projection matrix needs. When w is 0 there is no finite point, and x, y and z
// come back undivided.
Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 result = *this * Vector4(point, 1.0f);
    if (result.w == 0.0f) {
        return result.ToVector3();
    }
    return result.ToVector3() / result.w;
}

// Leaves out the bottom row and the divide, so it matches MultiplyPoint only for matrices whose
// last row is (0, 0, 0, 1), such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + GetPosition();
}

// Uses just the upper 3x3 part: directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 direction) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * direction.x + a(0, 1) * direction.y + a(0, 2) * direction.z,
            a(1, 0) * direction.x + a(1, 1) * direction.y + a(1, 2) * direction.z,
            a(2, 0) * direction.x + a(2, 1) * direction.y + a(2, 2) * direction.z};
}

namespace {

// The transposed cofactor matrix (adjugate) in the same column-major layout; the inverse is
// this divided by the determinant, and the determinant is row 0 of the input dotted with
// column 0 of the adjugate.
void Adjugate(const float* a, float* out) {
    // Element (row, column) sits at index column * 4 + row, so out[4] is row 0, column 1. The
    // inputs are still read after the first outputs are written, so a and out must not be the same
    // array.
    out[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    out[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    out[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    out[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    out[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    out[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    out[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    out[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    out[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    out[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    out[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    out[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    out[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    out[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    out[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    out[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

float Matrix4x4::determinant() const {
    float adjugate[16];
    Adjugate(m, adjugate);
    // Pairs the first column of the matrix, m[0] to m[3], with the first row of the adjugate,
    // which lies at indices 0, 4, 8 and 12.
    return m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 result;
    Adjugate(m, result.m);
    // Takes the determinant from the adjugate already at hand; calling determinant() would compute
    // all of it a second time.
    const float det =
        m[0] * result.m[0] + m[1] * result.m[4] + m[2] * result.m[8] + m[3] * result.m[12];
    // A matrix that flattens space, for example with a scale of 0 on one axis, has no inverse. It
    // yields zero() instead of infinities, as does a determinant that overflowed or is NaN.
    if (det == 0.0f || !std::isfinite(det)) {
        return zero();
    }
    const float inverseDet = 1.0f / det;
    for (float& element : result.m) {
        element *= inverseDet;
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(column, row) = (*this)(row, column);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 result = identity();
    result.SetColumn(3, Vector4(offset, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Expects a unit quaternion; any other length would distort the result. Each braced group
    // below is a column, not a row. For 90 degrees about z, z and w are about 0.7071, so zz and wz
    // are 0.5 and the first column is (0, 1, 0): x turns into y.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    // Sets only the diagonal, so it needs a default-constructed matrix to be all zeros.
    Matrix4x4 result;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    result(3, 3) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    // Scaling the rotation's columns and then setting the last one gives Translate * Rotate *
    // Scale without two full products. A point is thus scaled first, then rotated, then moved.
    Matrix4x4 result = Rotate(rotation);
    result.SetColumn(0, result.GetColumn(0) * scale.x);
    result.SetColumn(1, result.GetColumn(1) * scale.y);
    result.SetColumn(2, result.GetColumn(2) * scale.z);
    result.SetColumn(3, Vector4(translation, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Half the vertical field of view sets the zoom: 90 degrees gives 1 / tan(45) = 1, and
    // narrower angles give more.
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // Depth maps to -1 at the near plane and 1 at the far one. With planes 1 and 3 the two terms
    // are -2 and -3: z = -1 gives 2 - 3 = -1 over w = 1, and z = -3 gives 6 - 3 = 3 over w = 3.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = 2.0f * zFar * zNear / depth;
    // Puts -z into w, so the later divide shrinks distant things; the view looks along negative z.
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 result = identity();
    // Maps each range onto -1..1. For left 0 and right 10 the scale is 0.2 and the offset -1, so 0
    // lands on -1 and 10 on 1.
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // This is the placement of an object at eye whose z axis points to target, a local-to-world
    // matrix; going from world to that object's space takes its inverse.
    return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one());
}

}  // namespace platform
