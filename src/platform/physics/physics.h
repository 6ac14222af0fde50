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

    // The acceleration of falling bodies.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Whether ray casts see trigger colliders too.
    static inline bool queriesHitTriggers = true;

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
