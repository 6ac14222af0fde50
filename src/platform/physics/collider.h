#pragma once

#include <cstddef>
#include <cstdint>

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
    Bounds bounds() const { return placedBox().bounds(); }
    // The shape in world space, from the transform as placed now.
    virtual OrientedBox worldBox() const = 0;
    // The same, kept from the last call until the transform, or one above it, changes.
    const OrientedBox& placedBox() const;

    // The rigid body this collider moves with: on its object or the nearest parent that has
    // one; null for a static collider. Kept until a parent or a component on the way up
    // changes.
    Rigidbody* attachedRigidbody() const;

    void Configure(const ComponentSettings& settings) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The shape changed (its size or centre): the kept world box is stale.
    void ForgetPlacedBox() { box_kept_ = false; }

  private:
    friend class PhysicsWorld;

    // The latest ChangeClock ticks of the placements and of the make-up of the chain from
    // this object up to its root.
    struct ChainTicks {
        std::uint64_t moved = 0;
        std::uint64_t reshaped = 0;
    };
    ChainTicks ReadChainTicks() const;
    void RefreshBody(const ChainTicks& ticks) const;
    void RefreshBox(const ChainTicks& ticks) const;

    bool is_trigger_ = false;
    // Set while registered with a physics world, with the collider's place in its list.
    PhysicsWorld* world_ = nullptr;
    std::size_t world_slot_ = 0;
    // How many trigger contacts of the world it is part of.
    int contact_count_ = 0;

    mutable OrientedBox box_;
    mutable std::uint64_t box_made_at_ = 0;
    mutable bool box_kept_ = false;
    // Counts the times box_ was made, so that a holder of its bounds sees when they go stale.
    mutable std::uint64_t box_version_ = 0;
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t body_found_at_ = 0;
    mutable bool body_kept_ = false;
};

}  // namespace platform
