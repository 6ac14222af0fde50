/*
 * Turns trigger contacts into the actor's CollisionInfo value and an ActorCollision event.
 * OnTriggerEnter reports a contact at once and remembers vehicle colliders in m_CarsInside; Update
 * goes through those again whenever CollisionInfo is empty, and OnTriggerExit forgets them.
 * CollisionInfo holds a single collider, so a later report replaces an earlier one.
 */
#include "game/vehicles/collision_detector.h"

#include "game/app/context.h"
#include "game/app/event_payloads.h"
#include "game/app/game_define.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/vehicle.h"
#include "game/vehicles/vehicle_contact.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/oriented_box.h"

namespace qt {

namespace {

bool OnDefaultLayer(const platform::Collider& collider) {
    // The layer number is looked up on the first call and kept for the rest of the run.
    static const int defaultLayer = platform::LayerMask::NameToLayer("Default");
    return collider.gameObject().layer() == defaultLayer;
}

// Compares the nearest Actor at or above the collider with this one, so colliders on child objects
// count as the car's own.
bool IsOwnPart(const platform::Collider& collider, const Actor& actor) {
    return collider.gameObject().GetComponentInParent<Actor>() == &actor;
}

bool OnVehicleLayer(const platform::Collider& collider) {
    return collider.gameObject().layer() == GameDefine::VehicleLayer;
}

// The value is stored before the event goes out, so handlers that read or clear CollisionInfo act
// on this contact. Without a game context the value is still set, but no event is raised.
void Report(Actor& actor, platform::Collider& other) {
    actor.GetBBValue<BBValue_Object>(BBKey::CollisionInfo)
        .Set(platform::Ref<platform::Collider>(&other));
    if (GameContext::HasInstance()) {
        GameContext::ProcessEvent(EType::ActorCollision, EActorCollisionInfo(&actor, &other));
    }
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
    if (OnVehicleLayer(other)) {
        // Takes the first free slot. With all eight in use the contact is still reported below,
        // but Update will not look at it again.
        for (platform::Ref<platform::Collider>& slot : m_CarsInside) {
            if (!slot) {
                slot = platform::Ref<platform::Collider>(&other);
                break;
            }
        }
    }
    Report(*actor, other);
}

void CollisionDetector::Update() {
    Actor* actor = FindActor();
    // While a contact is held there is nothing to judge again; the tracked cars get their turn
    // once CollisionInfo has been emptied.
    if (actor == nullptr ||
        actor->GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Get<platform::Collider>() !=
            nullptr) {
        return;
    }
    const auto* sensor = gameObject().GetComponent<platform::BoxCollider>();
    if (sensor == nullptr) {
        return;
    }
    auto* car = dynamic_cast<Vehicle*>(actor);
    for (platform::Ref<platform::Collider>& slot : m_CarsInside) {
        platform::Collider* other = slot.get();
        // A collider that was destroyed, disabled or deactivated gives its slot back here, without
        // waiting for an exit call.
        if (other == nullptr || !other->enabled() || !other->gameObject().activeInHierarchy()) {
            slot.reset();
            continue;
        }
        // Still in touch where the cars stand now (a restart may have moved them apart
        // before the physics step notices).
        const auto* box = dynamic_cast<const platform::BoxCollider*>(other);
        if (box == nullptr ||
            !platform::OrientedBox::Overlap(sensor->worldBox(), box->worldBox())) {
            // The slot is kept, since the boxes may overlap again before the exit arrives.
            // Colliders that are not boxes are never judged here.
            continue;
        }
        if (VehicleContact::CarsMeet(car, other->gameObject().GetComponentInParent<Vehicle>())) {
            Report(*actor, *other);
            // One contact fills CollisionInfo, so the remaining slots wait until it is empty
            // again.
            return;
        }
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
    // The slot is freed even when CollisionInfo holds another collider, or Update would keep
    // testing a car that has left.
    for (platform::Ref<platform::Collider>& slot : m_CarsInside) {
        if (slot.get() == &other) {
            slot.reset();
        }
    }
    auto& collisionInfo = actor->GetBBValue<BBValue_Object>(BBKey::CollisionInfo);
    // Only the collider that is held clears it; another one leaving changes nothing.
    if (collisionInfo.Get<platform::Collider>() == &other) {
        collisionInfo.Reset();
    }
}

}  // namespace qt
