#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

// Ticks once for every change of a placement or of the make-up of the object tree (a parent,
// a component), so that a cache can tell whether anything it was made from changed since:
// whatever changed later carries a later tick.
class ChangeClock {
  public:
    static std::uint64_t Now() { return now_; }
    static std::uint64_t Tick() { return ++now_; }

  private:
    static inline std::uint64_t now_ = 0;
};

// Position, rotation and scale of a scene object relative to its parent.
// Every scene object has exactly one, created with it.
class Transform final : public Component {
  public:
    // Local placement.
    Vector3 localPosition() const { return local_position_; }
    void set_localPosition(Vector3 position) {
        local_position_ = position;
        Moved();
    }
    Quaternion localRotation() const { return local_rotation_; }
    void set_localRotation(Quaternion rotation) {
        local_rotation_ = rotation.normalized();
        Moved();
    }
    Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 degrees) {
        local_rotation_ = Quaternion::Euler(degrees);
        Moved();
    }
    Vector3 localScale() const { return local_scale_; }
    void set_localScale(Vector3 scale) {
        local_scale_ = scale;
        Moved();
    }

    // The ChangeClock tick of the last change of this transform's own placement or parent
    // (not of those above it).
    std::uint64_t movedAt() const { return moved_at_; }

    // World placement.
    Vector3 position() const;
    void set_position(Vector3 position);
    Quaternion rotation() const;
    void set_rotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 degrees) { set_rotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    void Translate(Vector3 worldOffset) { set_position(position() + worldOffset); }
    // Turns by Euler degrees in local space (z, then x, then y, like all Euler angles).
    void Rotate(Vector3 eulerDegrees);
    // Turns the object about a world axis through a world point: moves and turns it.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // Hierarchy. A parent owns its children.
    Transform* parent() const { return parent_; }
    // With `worldPositionStays` the object keeps its world placement; otherwise
    // its local placement is kept under the new parent. A null parent makes it
    // a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // The first child with that exact name, or a path "a/b/c" of names below this one.
    Transform* Find(std::string_view nameOrPath) const;
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

  private:
    friend class GameObject;
    friend struct Lifecycle;

    void Moved() { moved_at_ = ChangeClock::Tick(); }

    Vector3 local_position_;
    Quaternion local_rotation_;
    Vector3 local_scale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::uint64_t moved_at_ = 0;
};

}  // namespace platform
