#pragma once

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace qt {

// What a named part of a tile or car is for.
enum class APartType : int {
    None = 0,
    CollisionMesh = 1,
    SpawnPoint = 2,
};

// Tells the parts of tiles and cars apart by their object names: "_sp" marks a
// spawn point, "_cm" a collision mesh.
class APartHelper {
  public:
    // A name with both marks is a spawn point.
    static APartType GetAPartType(const platform::GameObject* object);
    // The first direct child that is a spawn point, or null.
    static platform::Transform* GetSpawnPoint(const platform::Transform* transform);
};

}  // namespace qt
