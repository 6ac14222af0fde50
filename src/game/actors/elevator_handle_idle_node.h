#pragma once

#include <cstdint>
#include <string_view>

#include "game/behaviour/bt_node.h"
#include "game/behaviour/road_state.h"

namespace qt {

class ElevatorHandle;

// The switch's watcher, last in its selector: it never leaves the finished state, so the
// selector updates it every frame while the switch is not turning. The first car on the
// switch opens the lever and raises the group; when the last car has left it closes the
// lever and lets the group sink.
class ElevatorHandleIdleNode : public BTNode {
  public:
    // The lever's clip.
    static constexpr std::string_view ElevatorHandleAnimation = "open";

    void OnAttach(BTNode& parent) override;
    void OnUpdate() override;

  protected:
    // At least one car stands in the switch's counting volume.
    bool IsOpen() const;
    // Asks every elevator of the switch's group in the active level for `state`, except
    // those already where it leads (raised for a rise, lowered for a fall).
    void Trigger(RoadState state);

    // The owner as a switch, or null when it is of another class.
    ElevatorHandle* m_ElevatorHandle = nullptr;
    // 0 closed, 1 open. A pose reset keeps it: a switch open at a restart closes on the
    // next frame.
    std::int32_t m_State = 0;

  private:
    // Plays the lever forward (opening) or back from its end (closing).
    void PlayLever(bool opening);
};

}  // namespace qt
