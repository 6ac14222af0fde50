/*
 * Enters the base turn first, then moves the owner to the x and z of its grid cell's spawn point.
 * Without a context, a cell or a spawn point the pick-up stays where it is.
 */
#include "game/actors/props_rotation_node.h"

#include "game/app/context.h"
#include "game/behaviour/actor.h"
#include "game/world/board/grid_system.h"
#include "platform/core/transform.h"

namespace qt {

void PropsRotationNode::OnEnter() {
    BlockRotationNode::OnEnter();
    if (!GameContext::HasInstance()) {
        return;
    }
    platform::Transform& pickUp = m_Owner->transform();
    platform::Vector3 position = pickUp.position();
    const Grid* slot = GameContext::GridSystem().GetGrid(position);
    if (slot == nullptr) {
        return;
    }
    if (const platform::Transform* spawnPoint = slot->m_SpawnPoint.get()) {
        const platform::Vector3 spot = spawnPoint->position();
        // Height is left alone, so a pick-up carried by an elevator keeps its level.
        position.x = spot.x;
        position.z = spot.z;
        pickUp.set_position(position);
    }
}

}  // namespace qt
