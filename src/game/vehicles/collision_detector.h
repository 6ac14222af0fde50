#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace qt {

class Actor;

// Watches a car's trigger volumes (on the car or a child of it). A collider that enters,
// on any layer but "Default", is stored in the car's CollisionInfo and reported as an
// ActorCollision event; the same collider leaving clears CollisionInfo again.
//
// A contact with another car that did not count when it began (a lift still carrying one
// of them up to the road) is judged again every frame while the two stay in touch, and
// reported once it counts: otherwise the cars would pass through each other.
class CollisionDetector final : public platform::Component {
  public:
    // Before the game's root, so a contact that now counts is judged before the cars drive.
    int ExecutionOrder() const override { return -1100; }
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;

  private:
    Actor* FindActor() const;

    // The other cars' colliders in the trigger volume now; more than this many at once are
    // not judged again.
    static constexpr std::size_t kTrackedContacts = 8;
    std::array<platform::Ref<platform::Collider>, kTrackedContacts> m_CarsInside;
};

}  // namespace qt
