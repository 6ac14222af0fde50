#pragma once

#include <cstdint>

#include "game/behaviour/actor.h"

namespace qt {

// Kind of pick-up; only stars are counted when collected.
enum class PropsType : std::int32_t {
    None = 0,
    Star = 1,
};

// A pick-up lying on a tile's spawn point. It turns and presses with its tile: the touch
// dispatcher hands it the tile's accepted taps.
class Props : public Actor {
  public:
    // Reads "propsType": 0 / "None" or 1 / "Star".
    void Configure(const platform::ComponentSettings& settings) override;

    PropsType propsType = PropsType::Star;

  protected:
    // Builds: Parallel [PlayerTouchBlock, BlockPressNode, SequenceSelect [PropsRotationNode,
    // IdleNode]].
    void OnInit() override;
    // Clears Busy, Press and JumpUp; RoadState is ElevatorFall below road level, else
    // ElevatorRise. Touch is left as it is.
    void OnUpdatePose() override;
};

}  // namespace qt
