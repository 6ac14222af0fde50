/*
 * Drives a behaviour tree through one root node: the order of steps is fixed here, the actor's own
 * part left to virtual hooks.
 */
#include "game/behaviour/actor.h"

#include "platform/core/transform.h"

namespace qt {

Actor::Actor() = default;
Actor::~Actor() = default;

void Actor::SetPosition(platform::Vector3 position) {
    transform().set_position(position);
}

void Actor::Init() {
    m_RootNode.m_Owner = this;
    OnInit();
}

void Actor::UpdatePose() {
    m_RootNode.Stop();
    OnUpdatePose();
}

void Actor::OnUpdate() {
    m_RootNode.OnUpdate();
}

}  // namespace qt
