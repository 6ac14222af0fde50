#pragma once

#include "game/actors/road.h"

namespace qt {

// The fixed straight road laid beyond the last line of the last level, so that the
// player's car can drive past that line and finish the game's last level. It is a road
// for driving and joining like any other, but it never turns: a tap on it does nothing.
// The level keeps it off its own lines, so its end line stays the last authored one.
class LeadOut final : public Road {
  public:
    static constexpr std::string_view kKindName = "LeadOut";
    std::string_view KindName() const override { return kKindName; }

  protected:
    // No tree: nothing turns or presses it.
    void OnInit() override;
};

}  // namespace qt
