#pragma once

namespace platform {
class Collider;
}

namespace qt {

class Actor;

// Base of the records handed to GameEvent::Process. Handlers run inside the raising
// call, so a payload only needs to live for that call; it holds plain pointers.
struct EventPayload {
    virtual ~EventPayload() = default;
};

// A vehicle's trigger volume met a collider.
struct EActorCollisionInfo final : EventPayload {
    EActorCollisionInfo() = default;
    EActorCollisionInfo(Actor* actor, platform::Collider* collisionInfo)
        : m_Actor(actor), m_CollisionInfo(collisionInfo) {}

    // The actor whose trigger volume reports the contact (a vehicle in practice).
    Actor* m_Actor = nullptr;
    // The collider it met; may be null when the collider is already gone.
    platform::Collider* m_CollisionInfo = nullptr;
};

// A pick-up's jump ended.
struct EJumpUpFinished final : EventPayload {
    EJumpUpFinished() = default;
    explicit EJumpUpFinished(Actor* actor) : m_Actor(actor) {}

    Actor* m_Actor = nullptr;
};

// Kept for symmetry with the other payloads; no event raises it.
struct EActorDestroyInfo final : EventPayload {};

}  // namespace qt
