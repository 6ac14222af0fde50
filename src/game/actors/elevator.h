#pragma once

#include <cstdint>

#include "game/actors/road.h"

namespace qt {

class BlockPressNode;
class ElevatorRoadControllerNode;

// A road tile that starts every attempt lowered below the road, busy and out of reach of
// taps, until a switch of its group raises it (ElevatorHandle). Raised, it is an
// ordinary tile: it turns, presses and carries cars. The level authors it at the lowered
// height (Riser::ElevatorFallHeight): its pose reset marks it lowered without moving it.
class Elevator : public Road {
  public:
    static constexpr std::string_view kKindName = "Elevator";
    std::string_view KindName() const override { return kKindName; }

    // Reads "groupID".
    void Configure(const platform::ComponentSettings& settings) override;

    // The switches of this group move it.
    std::int32_t groupID = 0;

  protected:
    // Builds: Parallel [ElevatorRoadControllerNode, Parallel [PlayerTouchBlock,
    // BlockPressNode, SequenceSelect [BlockRotationNode, IdleNode]]].
    void OnInit() override;
    // Lowered (ElevatorFall), busy, no tap or press pending; a vehicle list is made when
    // there is none (an existing one is kept); the path is renewed. A motion or a press
    // still running from before is cut off where it is, so the restored pose stays.
    void OnUpdatePose() override;

  private:
    // Nodes of its own tree, which owns them.
    ElevatorRoadControllerNode* m_Controller = nullptr;
    BlockPressNode* m_Press = nullptr;
};

}  // namespace qt
