#pragma once

#include <cassert>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {

// A 4x4 matrix acting on column vectors (M * v), stored column by column: the element at
// row r and column c is m[c * 4 + r], the layout a shader uniform upload expects.
// A default-constructed matrix is all zeros; start from identity() to build transforms.
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y,
            column1.z, column1.w, column2.x, column2.y, column2.z, column2.w,
            column3.x, column3.y, column3.z, column3.w} {}

    static constexpr Matrix4x4 identity() {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    }
    static constexpr Matrix4x4 zero() { return {}; }

    constexpr float operator()(int row, int column) const {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column * 4 + row];
    }
    constexpr float& operator()(int row, int column) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column * 4 + row];
    }

    constexpr Vector4 GetColumn(int column) const {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
    }
    constexpr void SetColumn(int column, Vector4 value) {
        (*this)(0, column) = value.x;
        (*this)(1, column) = value.y;
        (*this)(2, column) = value.z;
        (*this)(3, column) = value.w;
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr void SetRow(int row, Vector4 value) {
        (*this)(row, 0) = value.x;
        (*this)(row, 1) = value.y;
        (*this)(row, 2) = value.z;
        (*this)(row, 3) = value.w;
    }
    // The translation part of an affine transform.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of an affine transform without shear, read from its forward and up columns.
    Quaternion rotation() const;

    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

    // (a * b) applies b first.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& matrix, Vector4 v);

    // A point through the full matrix, divided by the resulting w (left undivided if w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // A point through an affine transform: the bottom row is taken as 0 0 0 1.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // A direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 direction) const;

    float determinant() const;
    // The general inverse; a singular matrix has none and gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    static Matrix4x4 Inverse(const Matrix4x4& matrix) { return matrix.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& matrix) { return matrix.transpose(); }

    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Scale first, then rotate, then translate: local-to-parent of a transform.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    // OpenGL-style projections of a camera space that looks down -z: the near plane maps to
    // clip z -1 and the far plane to +1. fovDegrees is the vertical field of view.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // The pose of an object at eye facing target (its +z toward target, +y toward up), not a
    // view matrix; invert it and flip z for one.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
};

}  // namespace platform
