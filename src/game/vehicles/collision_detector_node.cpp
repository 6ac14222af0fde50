#include "game/vehicles/collision_detector_node.h"

#include "game/app/context.h"
#include "game/app/event_payloads.h"
#include "game/behaviour/bb_value.h"
#include "platform/physics/collider.h"

namespace qt {

bool CollisionDetectorNode::OnPrecondition() {
    return GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Get<platform::Collider>() != nullptr;
}

void CollisionDetectorNode::OnUpdate() {
    if (!GameContext::HasInstance()) {
        return;
    }
    // The value stays: the event rules or the collider's leaving clear it.
    platform::Collider* collider =
        GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Get<platform::Collider>();
    GameContext::ProcessEvent(EType::ActorCollision, EActorCollisionInfo(m_Owner, collider));
}

}  // namespace qt
