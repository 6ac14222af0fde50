#pragma once

#include "game/actors/board_road_node.h"

namespace qt {

// Drops a board that was asked to fall: its rigid bodies fall under gravity until the board
// is FallDepth deep, then they are held again and the board is hidden. Pre-empts the
// board's watcher as soon as BoardFall is set.
class BoardFallNode : public BoardRoadNode {
  public:
    // World height at (or below) which the fall is over.
    static constexpr float FallDepth = -10.0f;

    // The owner's BoardFall (never under an owner that is no board).
    bool OnPrecondition() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

}  // namespace qt
