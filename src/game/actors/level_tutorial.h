#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/actors/click_grid_task_node.h"
#include "game/behaviour/actor.h"
#include "game/behaviour/task_list_node.h"

namespace qt {

// A level's hints: for each target, once the player's car reaches the target's condition
// tile, the display points at the tile to tap until it is tapped. The targets run one
// after another; a restart replays them from the first.
class LevelTutorial : public Actor {
  public:
    // A tile to tap and the tile the car must be on first, as column and row counted from
    // the level's first line.
    struct TaskTarget {
        std::int32_t gridX = 0;
        std::int32_t gridY = 0;
        std::int32_t conditionGridX = 0;
        std::int32_t conditionGridY = 0;
    };

    // Setting "m_TargetIndices": a list of {"gridX", "gridY", "conditionGridX",
    // "conditionGridY"}, each a whole number. A malformed target is logged and left out.
    void Configure(const platform::ComponentSettings& settings) override;

    // Makes one task per target on the level's grid lines, which begin at `beginLine`.
    // Called once by the level before Init.
    void InitTaskList(int beginLine);

    std::vector<TaskTarget> m_TargetIndices;

    // The task due next, counted from 0; the number of tasks once all are done.
    int CurrentTaskIndex() const;

  protected:
    // The task list is the root's only child.
    void OnInit() override;
    // Refills the task list with every task in order: the tutorial starts over.
    void OnUpdatePose() override;

    // The tasks, owned here; the task list only refers to them.
    std::vector<std::unique_ptr<ClickGridTaskNode>> m_ClickTaskNodes;
    TaskListNode m_TaskListNode;
};

}  // namespace qt
