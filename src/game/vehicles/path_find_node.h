#pragma once

#include "game/vehicles/vehicle_node.h"

namespace qt {

class Road;

// Runs every frame beside the selector and keeps NextPathInfo pointing at the path of the
// tile that joins the current one beyond its exit edge (empty when none joins).
class PathFindNode : public VehicleNode {
  public:
    bool OnPrecondition() override { return true; }
    void OnUpdate() override;

  protected:
    // The road on the slot beyond `exitEdge` of the slot under the car's middle, or null.
    Road* GetNextRoadTile(int exitEdge);
};

}  // namespace qt
