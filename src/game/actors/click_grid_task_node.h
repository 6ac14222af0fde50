#pragma once

#include "game/actors/click_animation.h"
#include "game/behaviour/bt_node.h"

namespace qt {

class Grid;

// One task of the tutorial: once the player's car is on the condition tile, wait a little,
// then point at the target tile until it has been tapped (or turned before). Run by the
// tutorial's task list, one task after another.
class ClickGridTaskNode : public BTNode {
  public:
    // Seconds between the start of the task and the first hint.
    static constexpr float HintDelay = 2.0f;
    // The hint stands this far toward +z from the target cell's centre.
    static constexpr float HintOffsetZ = 0.25f;

    // The player's car is on the condition tile: its current path lies on that grid index.
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnUpdate() override;
    // The hint fades out.
    void OnExit() override;
    // The hint vanishes at once.
    void OnAbort() override;

    // Grid index of the tile to tap.
    int m_TargetIndex = -1;
    // Grid index of the tile the player's car must be on for the task to start.
    int m_ConditionIndex = -1;

  protected:
    // The target slot is gone or empty, its tile stands turned away from where the level
    // put it, or (for a tile the active level does not know) it is being pressed.
    bool IsCompleted() const;

    // Looked up when the task starts; grid slots keep their place while their level runs.
    Grid* m_TargetGrid = nullptr;
    ClickAnimation m_ClickAnim;
    // Game time the task started; -1 once the hint shows.
    float m_Time = -1.0f;
};

}  // namespace qt
