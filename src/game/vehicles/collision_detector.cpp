/*
 * Turns trigger contacts into state on the car's actor. On entry a foreign collider is written to
 * the actor's CollisionInfo and then announced as an event; on exit the value is emptied if it
 * still holds that collider. The component keeps no state of its own and looks up the actor above
 * it when a contact needs it.
 */
#include "game/vehicles/collision_detector.h"

#include "game/app/context.h"
#include "game/app/event_payloads.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/collider.h"

namespace qt {

namespace {

bool OnDefaultLayer(const platform::Collider& collider) {
    // The layer number is looked up once, on the first call.
    static const int defaultLayer = platform::LayerMask::NameToLayer("Default");
    return collider.gameObject().layer() == defaultLayer;
}

bool IsOwnPart(const platform::Collider& collider, const Actor& actor) {
    return collider.gameObject().GetComponentInParent<Actor>() == &actor;
}

}  // namespace

Actor* CollisionDetector::FindActor() const {
    return gameObject().GetComponentInParent<Actor>();
}

void CollisionDetector::OnTriggerEnter(platform::Collider& other) {
    if (OnDefaultLayer(other)) {
        return;
    }
    Actor* actor = FindActor();
    // A car's trigger volumes may overlap its own body and collision mesh: not a contact.
    if (actor == nullptr || IsOwnPart(other, *actor)) {
        return;
    }
    // Stored before the event goes out, so handlers already find it. A newer contact replaces an
    // older one: if A enters and then B, A's leaving keeps B.
    actor->GetBBValue<BBValue_Object>(BBKey::CollisionInfo)
        .Set(platform::Ref<platform::Collider>(&other));
    if (GameContext::HasInstance()) {
        GameContext::ProcessEvent(EType::ActorCollision, EActorCollisionInfo(actor, &other));
    }
}

void CollisionDetector::OnTriggerExit(platform::Collider& other) {
    if (OnDefaultLayer(other)) {
        return;
    }
    Actor* actor = FindActor();
    if (actor == nullptr) {
        return;
    }
    auto& collisionInfo = actor->GetBBValue<BBValue_Object>(BBKey::CollisionInfo);
    // Only the collider that is held clears it; another one leaving changes nothing.
    if (collisionInfo.Get<platform::Collider>() == &other) {
        collisionInfo.Reset();
    }
}

}  // namespace qt
