#include "game/vehicles/break_node.h"

#include "game/behaviour/bb_value.h"
#include "platform/physics/collider.h"

namespace qt {

bool BreakNode::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::Break).value;
}

void BreakNode::OnEnter() {
    m_Finished = false;
}

void BreakNode::OnUpdate() {
    // The brake holds until the collider that caused it has left or was judged harmless.
    // A collider that is gone counts as gone from the volume.
    if (GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Get<platform::Collider>() == nullptr) {
        m_Finished = true;
    }
}

void BreakNode::OnExit() {
    GetBBValue<BBValue_Bool>(BBKey::Break).value = false;
}

}  // namespace qt
