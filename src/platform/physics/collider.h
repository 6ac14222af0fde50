#pragma once

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/physics/oriented_box.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// A shape that ray casts can hit and that takes part in trigger contacts. It is in the
// physics world while it is enabled and its object is active; leaving (disabled, deactivated
// or destroyed) ends its contacts with trigger exits.
class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger only reports contacts; two colliders report one only when at least one of
    // them is a trigger.
    bool isTrigger() const { return is_trigger_; }
    void set_isTrigger(bool trigger) { is_trigger_ = trigger; }

    // The world-aligned box around the collider, as placed now.
    Bounds bounds() const { return worldBox().bounds(); }
    // The shape in world space, from the transform as placed now.
    virtual OrientedBox worldBox() const = 0;

    // The rigid body this collider moves with: on its object or the nearest parent that has
    // one; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void Configure(const ComponentSettings& settings) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;

    bool is_trigger_ = false;
    // Set while registered with a physics world.
    PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
