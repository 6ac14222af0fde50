#include "platform/physics/collider.h"

#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() {
    // Normally OnDisable has left the world already; this covers teardown paths that skip it.
    if (world_ != nullptr) {
        world_->Forget(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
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
