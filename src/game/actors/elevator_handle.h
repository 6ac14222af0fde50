#pragma once

#include <cstdint>

#include "game/actors/road.h"

namespace qt {

// A switch: a road tile with a lever. When a car comes onto it, every elevator of its
// group in the active level rises; when the last car has left it, they sink again as
// soon as that is safe. The lever is the clip "open" of an Animation on the switch's
// object or below it, played forward to open and backward to close.
class ElevatorHandle : public Road {
  public:
    static constexpr std::string_view kKindName = "ElevatorHandle";
    std::string_view KindName() const override { return kKindName; }

    // Reads "groupID".
    void Configure(const platform::ComponentSettings& settings) override;

    // The group of elevators it moves.
    std::int32_t groupID = 0;

  protected:
    // Builds: Parallel [PlayerTouchBlock, BlockPressNode, SequenceSelect
    // [BlockRotationNode, ElevatorHandleIdleNode]].
    void OnInit() override;
    // At road level (ElevatorRise), nothing pending, its vehicle list emptied (or made),
    // its path renewed.
    void OnUpdatePose() override;
};

}  // namespace qt
