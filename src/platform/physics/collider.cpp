/*
 * Ties a collider to the physics world and keeps its world box and rigid body between calls. Each
 * kept value carries the clock tick at which it was worked out; a walk up the parent chain finds
 * the latest change, and a value older than that is made again.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() {
    // Normally OnDisable has left the world already; this covers teardown paths that skip it.
    if (world_ != nullptr) {
        // Forget sends no exits, unlike Unregister: the derived part of this object is already
        // gone, so handlers must not be given it.
        world_->Forget(*this);
    }
}

Collider::ChainTicks Collider::ReadChainTicks() const {
    ChainTicks ticks;
    // A change to any ancestor affects this object too, so the newest tick up to the root counts.
    // With moves at 4 here, 9 on the parent and 2 on the root, moved is 9 and a box made at 7 is
    // stale.
    for (const Transform* step = &transform(); step != nullptr; step = step->parent()) {
        ticks.moved = std::max(ticks.moved, step->movedAt());
        ticks.reshaped = std::max(ticks.reshaped, step->gameObject().reshapedAt());
    }
    return ticks;
}

void Collider::RefreshBody(const ChainTicks& ticks) const {
    if (!body_kept_ || ticks.reshaped > body_found_at_) {
        body_ = gameObject().GetComponentInParent<Rigidbody>();
        body_found_at_ = ChangeClock::Now();
        // Kept apart from body_, so that a search that found no body is remembered as well.
        body_kept_ = true;
    }
}

void Collider::RefreshBox(const ChainTicks& ticks) const {
    if (!box_kept_ || ticks.moved > box_made_at_) {
        box_ = worldBox();
        box_made_at_ = ChangeClock::Now();
        box_kept_ = true;
        ++box_version_;
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    RefreshBody(ReadChainTicks());
    return body_;
}

const OrientedBox& Collider::placedBox() const {
    RefreshBox(ReadChainTicks());
    return box_;
}

void Collider::Configure(const ComponentSettings& settings) {
    Component::Configure(settings);
    if (settings.Has("isTrigger")) {
        is_trigger_ = settings.Bool("isTrigger");
    }
    if (settings.Has("enabled")) {
        set_enabled(settings.Bool("enabled", true));
    }
}

void Collider::OnEnable() {
    if (world_ == nullptr && Engine::HasCurrent()) {
        Engine::Current().System<PhysicsWorld>().Register(*this);
    }
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Collider::OnDestroy() {
    // A collider destroyed while still enabled may reach here without OnDisable.
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

}  // namespace platform
