/*
 * Places objects in a tree by storing only local position, rotation and scale; world values are
 * worked out on demand by climbing the parent_ chain, so moving an ancestor needs no update below
 * it. World setters convert back through the parent into local values and stamp the change with
 * Moved. The child lists belong to the game objects, so reparenting and child lookups go through
 * those.
 */
#include "platform/core/transform.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Component-wise a / b; a zero divisor keeps the current value.
Vector3 DivideScale(Vector3 a, Vector3 b, Vector3 keep) {
    return {b.x != 0.0f ? a.x / b.x : keep.x, b.y != 0.0f ? a.y / b.y : keep.y,
            b.z != 0.0f ? a.z / b.z : keep.z};
}

}  // namespace

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(local_position_) : local_position_;
}

void Transform::set_position(Vector3 position) {
    local_position_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    Moved();
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(Quaternion rotation) {
    // World rotation is parent * local, so the local part is inverse(parent) * world; the factors
    // cannot be swapped.
    const Quaternion local =
        parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
    local_rotation_ = local.normalized();
    Moved();
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores the rotations between levels, so under a rotated,
    // unevenly scaled parent it only approximates the true world scale.
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), local_scale_) : local_scale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
}

void Transform::Rotate(Vector3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    set_localRotation(local_rotation_ * Quaternion::Euler(eulerDegrees));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the pivot is turned and added back: 90 degrees about z through (1, 0, 0)
    // takes (2, 0, 0) to (1, 1, 0).
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 forward = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (forward.sqrMagnitude() < 1e-12f) {
        return;
    }
    set_rotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf also accepts the transform itself. Letting either case through would close a loop
    // in parent_, and every climb to the root would run forever.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + gameObject().name() +
                   "\" cannot become a child of itself or of its own child \"" +
                   parent->gameObject().name() + "\"");
        return;
    }
    // Read the world placement before Reparent, since these getters work through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject().Reparent(parent != nullptr ? &parent->gameObject() : nullptr);
    if (worldPositionStays) {
        set_position(worldPosition);
        set_rotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis on which the
        // parent's scale is 0 keeps its local value, as no division could restore it.
        local_scale_ = parent_ != nullptr
                           ? DivideScale(worldScale, parent_->lossyScale(), local_scale_)
                           : worldScale;
        Moved();
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->transform();
}

// Takes one name per round: "a/b" finds child "a", then looks for "b" among its children. The
// first match at each level is final, so a second "a" that does hold a "b" is not tried. Null when
// a step has no match.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = nameOrPath.find('/', start);
        const std::string_view name = nameOrPath.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        Transform* next = nullptr;
        for (const auto& child : current->gameObject().children()) {
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr || slash == std::string_view::npos) {
            return next;
        }
        current = next;
        start = slash + 1;
    }
}

Transform* Transform::root() {
    Transform* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so a transform counts as a child of itself; SetParent relies on
    // that.
    for (const Transform* step = this; step != nullptr; step = step->parent_) {
        if (step == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    return Lifecycle::SiblingIndex(gameObject());
}

}  // namespace platform
