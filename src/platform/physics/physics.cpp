/*
 * A static front for the current engine's physics world, together with the lookups a ray hit makes
 * through its collider. Reads and ray casts look for a world and fall back to a default or to no
 * hits when there is none; the setters do nothing without an engine.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Transform* RaycastHit::transform() const {
    if (collider == nullptr) {
        return nullptr;
    }
    // A shape built from child colliders reports the object that holds the rigid body: a hit on a
    // wheel below a car with the body gives the car's transform.
    if (Rigidbody* body = collider->attachedRigidbody()) {
        return &body->transform();
    }
    return &collider->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

namespace {

PhysicsWorld* CurrentWorld() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr;
}

}  // namespace

Vector3 Physics::gravity() {
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::set_gravity(Vector3 gravity) {
    if (Engine::HasCurrent()) {
        Engine::Current().System<PhysicsWorld>().set_gravity(gravity);
    }
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* world = CurrentWorld();
    return world == nullptr || world->queriesHitTriggers();
}

void Physics::set_queriesHitTriggers(bool hitTriggers) {
    if (Engine::HasCurrent()) {
        Engine::Current().System<PhysicsWorld>().set_queriesHitTriggers(hitTriggers);
    }
}

int Physics::Raycast(const Ray& ray, RaycastHit* hits, int capacity, float maxDistance,
                     std::uint32_t layerMask) {
    if (!Engine::HasCurrent()) {
        return 0;
    }
    PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>();
    return world != nullptr ? world->Raycast(ray, hits, capacity, maxDistance, layerMask) : 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    // With room for one hit the world keeps just the nearest. On a miss, hit is left as it was.
    return Raycast(ray, &hit, 1, maxDistance, layerMask) == 1;
}

}  // namespace platform
