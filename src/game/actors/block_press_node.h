#pragma once

#include "game/behaviour/bt_node.h"
#include "platform/tween/tween.h"

namespace qt {

// Presses a tile down and lets it rise again. The tile is Busy from the press until it is
// back at road level; only then is its road path renewed for its new orientation.
// Runs every frame in the tile's parallel node.
class BlockPressNode : public BTNode {
  public:
    // World height of a pressed tile.
    static constexpr float PressDepth = -0.2f;
    // Game time the tile stays down once it reached the bottom (it rises once this is exceeded).
    static constexpr float HoldTime = 0.5f;
    static constexpr float RiseTime = 0.2f;

    void OnUpdate() override;
    // Puts the tile back at road level and renews its path.
    void OnAbort() override;

  protected:
    // Game time at which the tile reached the bottom of the press.
    float m_StartTime = 0.0f;
    // True while the drop is due or running.
    bool m_Downing = false;
    // The height tween of the current phase; empty when none is held.
    platform::Tween m_Tweener;

  private:
    void FinishPress();
};

}  // namespace qt
