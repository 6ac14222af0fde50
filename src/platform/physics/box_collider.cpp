/*
 * Places a box collider in the world and reads its settings. worldBox() splits the transform's
 * matrix into a center, unit axes and half sizes. The base class keeps that result, so a change to
 * center_ or size_ has to drop it through ForgetPlacedBox().
 */
#include "platform/physics/box_collider.h"

#include "platform/core/component_settings.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"

namespace platform {

OrientedBox BoxCollider::worldBox() const {
    const Matrix4x4 localToWorld = transform().localToWorldMatrix();
    OrientedBox box;
    box.center = localToWorld.MultiplyPoint3x4(center_);
    for (int axis = 0; axis < 3; ++axis) {
        // Each column is a local axis scaled by the object's scale along it.
        const Vector3 column = localToWorld.GetColumn(axis).ToVector3();
        const float length = column.magnitude();
        const Vector3 fallback =
            axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
        // A zero scale leaves no direction to normalize, so a world axis stands in and the half
        // extent becomes 0.
        box.axes[axis] = length > 0.0f ? column / length : fallback;
        // Size 2 under scale 3 gives 2 * 0.5 * 3 = 3.
        box.halfExtents[axis] = Mathf::Abs(size_[axis]) * 0.5f * length;
    }
    return box;
}

void BoxCollider::Configure(const ComponentSettings& settings) {
    Collider::Configure(settings);
    if (settings.Has("center")) {
        center_ = settings.Vec3("center");
    }
    if (settings.Has("size")) {
        size_ = settings.Vec3("size", Vector3::one());
    }
    ForgetPlacedBox();
}

}  // namespace platform
