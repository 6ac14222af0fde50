#pragma once

#include <cstdint>

#include "platform/math/mathf.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

// Queries against the colliders of the current engine's physics world.
class Physics {
  public:
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // The acceleration of falling bodies in the current engine's world; (0, -9.81, 0)
    // until set. Without an engine the default reads back and a setting is dropped.
    static Vector3 gravity();
    static void set_gravity(Vector3 gravity);
    // Whether ray casts in the current engine's world see trigger colliders too; true
    // until set.
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool hitTriggers);

    // Fills up to `capacity` hits, nearest first, and returns how many it wrote; nearer hits
    // win when more colliders lie on the ray than there is room. Colliders that are disabled,
    // on inactive objects, on layers outside the mask or that contain the ray's origin are
    // not hit. Allocates nothing.
    static int Raycast(const Ray& ray, RaycastHit* hits, int capacity,
                       float maxDistance = Mathf::Infinity,
                       std::uint32_t layerMask = kDefaultRaycastLayers);
    static int RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int capacity,
                               float maxDistance = Mathf::Infinity,
                               std::uint32_t layerMask = kDefaultRaycastLayers) {
        return Raycast(ray, hits, capacity, maxDistance, layerMask);
    }
    // The nearest hit only.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace platform
