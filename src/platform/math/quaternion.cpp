/*
 * Builds quaternions from Euler angles, axis-angle pairs and direction vectors, reads them back,
 * and composes, blends and applies them. LookRotation forms an orthonormal basis for FromBasis and
 * turns to FromToRotation when up gives it no sideways axis. Slerp and RotateTowards both end in
 * SlerpUnclamped, which passes nearly equal rotations on to LerpUnclamped. Normalize closes most
 * of these paths and supplies the identity when there is no usable length. Functions take and
 * return values and share no state beyond constants.
 */
#include "platform/math/quaternion.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {
namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

// Below this cosine of the pitch, yaw and roll are treated as one turn about the vertical.
constexpr double kGimbalLockCosine = 1e-5;
// Readings this close below 360 degrees are reported as 0.
constexpr double kFullTurnSnap = 1e-4;

// Brings an angle into [0, 360): fmod keeps the sign of its input, so -90 stays -90 and then
// becomes 270. A tiny negative angle such as -1e-9 ends up just under 360 and would round to
// 360.0f in the cast, so the snap test runs on the float, not on the double.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float reading = static_cast<float>(wrapped);
    // Also turns -0 (atan2 of a negative zero) into 0, so no reading prints as "-0".
    if (reading == 0.0f || reading >= 360.0f - static_cast<float>(kFullTurnSnap)) {
        return 0.0f;
    }
    return reading;
}

// The quaternion of an orthonormal basis given as its right, up and forward columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks x, y or z as the divisor, which keeps s well away from
    // zero. In each branch s is four times the chosen component. A half turn about y has the
    // diagonal (-1, 1, -1): the up.y branch gives s = 4 and q = (0, 1, 0, 0).
    const float trace = right.x + up.y + forward.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    } else if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        q = {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    } else if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        q = {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
        q = {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    return Quaternion::Normalize(q);
}

// Any unit vector at right angles to a unit direction.
Vector3 AnyPerpendicular(Vector3 direction) {
    // The cross product shrinks to nothing as direction nears the x axis, so that case falls
    // through to a cross with up, which is then almost perpendicular to direction.
    const Vector3 candidate = Vector3::Cross(Vector3::right(), direction);
    if (candidate.sqrMagnitude() > 1e-6f) {
        return candidate.normalized();
    }
    return Vector3::Cross(Vector3::up(), direction).normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // A quaternion holds the sine and cosine of half the turn, hence the 0.5. Euler(0, 90, 0)
    // gives about (0, 0.7071, 0, 0.7071).
    const double halfX = xDegrees * kDegreesToRadians * 0.5;
    const double halfY = yDegrees * kDegreesToRadians * 0.5;
    const double halfZ = zDegrees * kDegreesToRadians * 0.5;
    const double sx = std::sin(halfX), cx = std::cos(halfX);
    const double sy = std::sin(halfY), cy = std::cos(halfY);
    const double sz = std::sin(halfZ), cz = std::cos(halfZ);
    // qy * qx * qz, expanded.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz),
            static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz),
            static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // normalized() returns exactly zero for vectors of length 1e-5 or less, so the exact
    // comparison below also catches very short axes.
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) {
        return identity();
    }
    const double half = degrees * kDegreesToRadians * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis == Vector3::zero()) {
        return identity();
    }
    // Up need not be perpendicular to forward or of unit length. The cross product comes out zero
    // when the two are parallel or up itself is zero, and the roll is then undefined.
    const Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
    if (xAxis == Vector3::zero()) {
        return FromToRotation(Vector3::forward(), zAxis);
    }
    // Already of unit length, being the cross product of two perpendicular unit vectors. The
    // operand order matters: swapping it would point the up column down.
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: any half turn about an axis across them will do.
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The cross product has length sin(angle), and w is 1 + cos(angle). Normalising that pair
    // yields the sine and cosine of half the angle without any trigonometric call. From +z to +x
    // gives (0, 1, 0, 1), then (0, 0.7071, 0, 0.7071). For opposite directions both parts vanish,
    // which is why they are handled above.
    const Vector3 axis = Vector3::Cross(a, b);
    return Normalize({axis.x, axis.y, axis.z, 1.0f + cosine});
}

Vector3 Quaternion::eulerAngles() const {
    // Work in double on the normalised quaternion so that the small entries that decide the
    // angles near gimbal lock keep their precision.
    const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z + double{w} * w);
    if (length == 0.0) {
        return Vector3::zero();
    }
    const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;

    // Entries of the rotation matrix Ry * Rx * Rz that the angles are read from.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are cos(pitch) times the sine and cosine of roll, so their hypotenuse is the
    // size of cos(pitch). As it is not negative, the atan2 for pitch stays within -90..90.
    const double cosPitch = std::hypot(m10, m11);
    double pitch, yaw, roll;
    if (cosPitch < kGimbalLockCosine) {
        // Looking straight up or down: only yaw minus roll (pitch +90) or yaw plus roll
        // (pitch -90) is defined. Put it all in yaw.
        pitch = m12 < 0.0 ? 90.0 : -90.0;
        // With roll folded into yaw, Euler(90, 30, 10) reads back as (90, 20, 0). The sign of m01
        // flips between the two poles, so each needs its own atan2.
        yaw = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        roll = 0.0;
        yaw *= kRadiansToDegrees;
    } else {
        pitch = std::atan2(-m12, cosPitch) * kRadiansToDegrees;
        yaw = std::atan2(m02, m22) * kRadiansToDegrees;
        roll = std::atan2(m10, m11) * kRadiansToDegrees;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion unit = normalized();
    // Rounding can leave w slightly outside [-1, 1], where acos gives NaN. A negative w is kept,
    // so w = -0.5 reads as 240 degrees, not as 120 about the opposite axis.
    const double cosHalf = Mathf::Clamp(unit.w, -1.0f, 1.0f);
    degrees = static_cast<float>(2.0 * std::acos(cosHalf) * kRadiansToDegrees);
    const double sinHalf = std::sqrt(1.0 - cosHalf * cosHalf);
    // Near 0 or 360 degrees the vector part is too small to give a direction, and dividing by
    // sinHalf would magnify noise.
    if (sinHalf < 1e-6) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(static_cast<float>(unit.x / sinHalf), static_cast<float>(unit.y / sinHalf),
                   static_cast<float>(unit.z / sinHalf))
               .normalized();
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    // Dividing the conjugate by the squared length makes the product with the original the
    // identity at other lengths too: (0, 0, 0, 2) inverts to (0, 0, 0, 0.5).
    const float lengthSquared = Dot(rotation, rotation);
    if (lengthSquared == 0.0f) {
        return identity();
    }
    return {-rotation.x / lengthSquared, -rotation.y / lengthSquared, -rotation.z / lengthSquared,
            rotation.w / lengthSquared};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    if (a == b) {
        return 0.0f;
    }
    // The dot is the cosine of half the angle between the rotations. The absolute value treats q
    // and -q as one rotation, and the cap at 1 keeps acos from returning NaN.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a.normalized(), b.normalized())), 1.0f);
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float cosine = Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot is negative selects the shorter
    // arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        // Nearly the same rotation: the arc is flat enough to interpolate straight.
        return LerpUnclamped(a, b, t);
    }
    // Cosine lies in [0, 0.9995] here, so sine is at least about 0.03 and the divisions are well
    // conditioned. For rotations 90 degrees apart, angle is 45 degrees and t = 0.5 gives both
    // weights 0.541.
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float weightA = std::sin((1.0f - t) * angle) / sine;
    const float weightB = std::sin(t * angle) / sine;
    return Normalize({a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                      a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // Blending components straight cuts across the arc, so the result is shorter than unit length
    // until normalised, and the turning speed is not quite constant in t.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    // Angle returns exactly 0 for rotations that compare equal, so this test both snaps to the
    // target and prevents a division by zero below.
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // The delta becomes a fraction of the whole turn: 30 of 90 degrees gives t = 1/3. Capping at 1
    // stops overshoot, while a negative t passes through and extrapolates away from to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion rotation) {
    const float length = std::sqrt(Dot(rotation, rotation));
    if (length < Mathf::Epsilon * 8.0f) {
        return identity();
    }
    return {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
}

// The order of operands matters. The result is not renormalised, so rounding error builds up over
// long chains of products.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    // v' = v + w t + q x t with t = 2 (q x v), q being the vector part.
    const Vector3 axis(rotation.x, rotation.y, rotation.z);
    // This shortcut holds for unit quaternions. Turning (0, 0, 1) by 90 degrees about y gives
    // twiceCross = (1.414, 0, 0); the w term adds (1, 0, 0) and the last cross adds (0, 0, -1),
    // leaving (1, 0, 0).
    const Vector3 twiceCross = 2.0f * Vector3::Cross(axis, point);
    return point + rotation.w * twiceCross + Vector3::Cross(axis, twiceCross);
}

bool Quaternion::operator==(const Quaternion& other) const {
    // For unit quaternions this is a tolerance on the half angle: turns less than roughly 0.16
    // degrees apart compare equal. Such a relation is not transitive.
    return Mathf::Abs(Dot(*this, other)) > 1.0f - 1e-6f;
}

}  // namespace platform
