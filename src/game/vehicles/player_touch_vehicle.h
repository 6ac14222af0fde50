#pragma once

#include "game/actors/player_touch_node.h"

namespace qt {

// A tap on a car: it hops, and toggles between driving and standing.
class PlayerTouchVehicle : public PlayerTouchNode {
  public:
    void OnUpdate() override;
};

}  // namespace qt
