/*
 * Moves an object in the physics step and keeps it registered with the current engine's physics
 * world while enabled. Enabling registers the body, disabling or destroying it unregisters it, and
 * the destructor uses Forget if a world is still set. MovePosition only stores a target that
 * Integrate later applies, while set_position writes the transform directly.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace platform {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->Forget(*this);
    }
}

void Rigidbody::set_isKinematic(bool kinematic) {
    if (kinematic && !is_kinematic_) {
        velocity_ = Vector3::zero();
    }
    is_kinematic_ = kinematic;
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::set_position(Vector3 position) {
    // A target left from an earlier MovePosition would otherwise undo this placement in the next
    // step.
    has_move_target_ = false;
    transform().set_position(position);
}

void Rigidbody::MovePosition(Vector3 position) {
    has_move_target_ = true;
    move_target_ = position;
}

void Rigidbody::Integrate(Vector3 gravity, float deltaSeconds) {
    // The stored target is used once, by kinematic and dynamic bodies alike; a dynamic body then
    // adds its own motion from there.
    if (has_move_target_) {
        has_move_target_ = false;
        transform().set_position(move_target_);
    }
    if (is_kinematic_) {
        return;
    }
    const Vector3 acceleration = use_gravity_ ? gravity : Vector3::zero();
    // Exact for constant acceleration, so a fall matches y = g t^2 / 2 at every frame rate.
    const Vector3 step =
        velocity_ * deltaSeconds + acceleration * (0.5f * deltaSeconds * deltaSeconds);
    // Updated after the step, which needs the old velocity: from rest at -9.81, two steps of 0.5 s
    // move -1.22625 and -3.67875, together -4.905.
    velocity_ += acceleration * deltaSeconds;
    if (step != Vector3::zero()) {
        transform().set_position(transform().position() + step);
    }
}

void Rigidbody::Configure(const ComponentSettings& settings) {
    Component::Configure(settings);
    if (settings.Has("isKinematic")) {
        set_isKinematic(settings.Bool("isKinematic"));
    }
    if (settings.Has("useGravity")) {
        use_gravity_ = settings.Bool("useGravity", true);
    }
}

void Rigidbody::OnEnable() {
    if (world_ == nullptr && Engine::HasCurrent()) {
        Engine::Current().System<PhysicsWorld>().Register(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Rigidbody::OnDestroy() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

}  // namespace platform
