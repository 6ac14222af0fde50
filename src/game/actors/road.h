#pragma once

#include <string_view>

#include "game/behaviour/actor.h"

namespace qt {

class TweenPath;

// A plain road tile: turns a quarter turn and presses down when tapped. Boards, elevators
// and switches derive from it.
class Road : public Actor {
  public:
    // The tile's kind by a stable name of its own, as tools show it; each kind keeps it
    // in its kKindName.
    static constexpr std::string_view kKindName = "Road";
    virtual std::string_view KindName() const { return kKindName; }

    // The road path on the tile's own object, or null (a tile without one joins nothing).
    TweenPath* GetTweenPath() const;

  protected:
    // Builds: Parallel [PlayerTouchBlock, BlockPressNode, SequenceSelect [BlockRotationNode,
    // IdleNode]].
    void OnInit() override;
    // Clears the tap and press keys, stands the tile at road level (ElevatorRise) and
    // renews its path from its current pose.
    void OnUpdatePose() override;
};

}  // namespace qt
