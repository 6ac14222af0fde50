#pragma once

#include "game/actors/vehicle_list.h"
#include "platform/core/component.h"

namespace platform {
class Collider;
}

namespace qt {

class Actor;

// Sits on a trigger volume of a tile (on the tile's object or a child of it) and keeps the
// tile's RoadOnVehicles list: a car whose own collider enters is added, one that leaves is
// removed. The engine also reports a leave when a car is deactivated or destroyed.
class VehicleCounter : public platform::Component {
  public:
    // Makes the tile's list before play, so that the first car on the tile allocates nothing.
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    // The tile's list, or null when the tile has none yet.
    static VehicleList* GetVehicles(Actor& tile);
    // Whether at least one vehicle stands in the tile's counting volume; a tap on such a
    // tile is refused.
    static bool HasVehicles(Actor& tile);

  private:
    // The tile's list, made (and stored) when it has none.
    static VehicleList& TakeList(Actor& tile);
};

}  // namespace qt
