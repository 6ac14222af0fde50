#pragma once

#include <cstddef>

#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace platform {

class PhysicsWorld;

// Moves its object in the physics step. A dynamic body (not kinematic) is carried by its
// velocity and, with gravity on, falls; a kinematic body moves only when told to.
// There is no collision response: bodies pass through each other.
class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    bool isKinematic() const { return is_kinematic_; }
    // Turning a body kinematic stops it, so a later fall starts from rest.
    void set_isKinematic(bool kinematic);
    bool useGravity() const { return use_gravity_; }
    void set_useGravity(bool gravity) { use_gravity_ = gravity; }
    Vector3 velocity() const { return velocity_; }
    void set_velocity(Vector3 velocity) { velocity_ = velocity; }

    // The world position of the body's object.
    Vector3 position() const;
    // Places the body at once.
    void set_position(Vector3 position);
    // Moves the body to `position` in the next physics step.
    void MovePosition(Vector3 position);

    // Settings: isKinematic, useGravity.
    void Configure(const ComponentSettings& settings) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;

    // One step of motion under gravity.
    void Integrate(Vector3 gravity, float deltaSeconds);

    bool is_kinematic_ = false;
    bool use_gravity_ = true;
    Vector3 velocity_;
    bool has_move_target_ = false;
    Vector3 move_target_;
    PhysicsWorld* world_ = nullptr;
    std::size_t world_slot_ = 0;  // its place in the world's list while registered
};

}  // namespace platform
