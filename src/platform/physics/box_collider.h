#pragma once

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace platform {

// A box in the object's local space; in the world it turns and scales with the transform.
class BoxCollider final : public Collider {
  public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 center) {
        center_ = center;
        ForgetPlacedBox();
    }
    Vector3 size() const { return size_; }
    void set_size(Vector3 size) {
        size_ = size;
        ForgetPlacedBox();
    }

    OrientedBox worldBox() const override;

    // Settings: center, size, isTrigger, enabled.
    void Configure(const ComponentSettings& settings) override;

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace platform
