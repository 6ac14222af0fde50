/*
 * Sorts objects by marks in their names and uses that to find a spawn point among a transform's
 * direct children.
 */
#include "game/world/apart_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace qt {

APartType APartHelper::GetAPartType(const platform::GameObject* object) {
    if (object == nullptr) {
        return APartType::None;
    }
    const std::string& name = object->name();
    // Tested before "_cm", which makes a name such as "a_cm_sp" a spawn point. The mark may stand
    // anywhere in the name, so "a_sp2" counts too.
    if (name.find("_sp") != std::string::npos) {
        return APartType::SpawnPoint;
    }
    if (name.find("_cm") != std::string::npos) {
        return APartType::CollisionMesh;
    }
    return APartType::None;
}

platform::Transform* APartHelper::GetSpawnPoint(const platform::Transform* transform) {
    if (transform == nullptr) {
        return nullptr;
    }
    const int count = transform->childCount();
    // Children are taken in index order and the search goes no deeper, so a spawn point below a
    // child is not found.
    for (int i = 0; i < count; ++i) {
        platform::Transform* child = transform->GetChild(i);
        if (GetAPartType(&child->gameObject()) == APartType::SpawnPoint) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace qt
