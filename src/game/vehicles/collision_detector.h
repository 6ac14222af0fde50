#pragma once

#include "platform/core/component.h"

namespace qt {

class Actor;

// Watches a car's trigger volumes (on the car or a child of it). A collider that enters,
// on any layer but "Default", is stored in the car's CollisionInfo and reported as an
// ActorCollision event; the same collider leaving clears CollisionInfo again.
class CollisionDetector final : public platform::Component {
  public:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    Actor* FindActor() const;
};

}  // namespace qt
