#include "platform/physics/oriented_box.h"

#include "platform/math/mathf.h"

namespace platform {
namespace {

// Absorbs rounding when two edges are almost parallel and their cross product nearly vanishes.
constexpr float kParallelSlack = 1e-6f;

}  // namespace

Bounds OrientedBox::bounds() const {
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        extents.x += Mathf::Abs(axes[axis].x) * halfExtents[axis];
        extents.y += Mathf::Abs(axes[axis].y) * halfExtents[axis];
        extents.z += Mathf::Abs(axes[axis].z) * halfExtents[axis];
    }
    Bounds box;
    box.center = center;
    box.extents = extents;
    return box;
}

bool OrientedBox::Overlap(const OrientedBox& a, const OrientedBox& b) {
    // Rotation of b in a's frame and the center offset in a's frame.
    float rotation[3][3];
    float absRotation[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absRotation[i][j] = Mathf::Abs(rotation[i][j]) + kParallelSlack;
        }
    }
    const Vector3 offsetWorld = b.center - a.center;
    const float offset[3] = {Vector3::Dot(offsetWorld, a.axes[0]),
                             Vector3::Dot(offsetWorld, a.axes[1]),
                             Vector3::Dot(offsetWorld, a.axes[2])};
    const Vector3& ha = a.halfExtents;
    const Vector3& hb = b.halfExtents;

    // a's face normals.
    for (int i = 0; i < 3; ++i) {
        const float radiusB =
            hb.x * absRotation[i][0] + hb.y * absRotation[i][1] + hb.z * absRotation[i][2];
        if (Mathf::Abs(offset[i]) > ha[i] + radiusB) {
            return false;
        }
    }
    // b's face normals.
    for (int j = 0; j < 3; ++j) {
        const float radiusA =
            ha.x * absRotation[0][j] + ha.y * absRotation[1][j] + ha.z * absRotation[2][j];
        const float projected =
            offset[0] * rotation[0][j] + offset[1] * rotation[1][j] + offset[2] * rotation[2][j];
        if (Mathf::Abs(projected) > radiusA + hb[j]) {
            return false;
        }
    }
    // Cross products of an edge of a with an edge of b.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float radiusA = ha[i1] * absRotation[i2][j] + ha[i2] * absRotation[i1][j];
            const float radiusB = hb[j1] * absRotation[i][j2] + hb[j2] * absRotation[i][j1];
            const float projected = offset[i2] * rotation[i1][j] - offset[i1] * rotation[i2][j];
            if (Mathf::Abs(projected) > radiusA + radiusB) {
                return false;
            }
        }
    }
    return true;
}

bool OrientedBox::Raycast(const Ray& ray, float maxDistance, float& distance,
                          Vector3& normal) const {
    const Vector3 toOrigin = ray.origin - center;
    float entry = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    int entryAxis = -1;
    float entrySign = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray in the box's frame along this axis.
        const float origin = Vector3::Dot(toOrigin, axes[axis]);
        const float direction = Vector3::Dot(ray.direction, axes[axis]);
        const float half = halfExtents[axis];
        if (Mathf::Abs(direction) < 1e-12f) {
            if (origin < -half || origin > half) {
                return false;
            }
            continue;
        }
        float near = (-half - origin) / direction;
        float far = (half - origin) / direction;
        // Entering through the face on the side the ray comes from.
        float faceSign = direction > 0 ? -1.0f : 1.0f;
        if (near > far) {
            const float swap = near;
            near = far;
            far = swap;
        }
        if (near > entry) {
            entry = near;
            entryAxis = axis;
            entrySign = faceSign;
        }
        exit = Mathf::Min(exit, far);
        if (entry > exit) {
            return false;
        }
    }
    // An origin inside (or a box that lies behind) gives no entry ahead of the ray.
    if (entryAxis < 0 || entry < 0.0f || entry > maxDistance) {
        return false;
    }
    distance = entry;
    normal = axes[entryAxis] * entrySign;
    return true;
}

}  // namespace platform
