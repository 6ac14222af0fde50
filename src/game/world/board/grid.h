#pragma once

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace qt {

class Road;
class Props;

// One cell's slot: what stands on it. Every field is a weak handle, so the road, pick-up
// and spawn point of a level whose scene was unloaded read as absent.
template <class RoadT, class PropsT>
class BasicGrid {
  public:
    using RoadType = RoadT;
    using PropsType = PropsT;

    // The road tile on the cell (also a board, elevator or switch).
    platform::Ref<RoadT> m_Road;
    // The pick-up on the cell.
    platform::Ref<PropsT> m_Props;
    // Where a pick-up on the cell is placed: the road tile's first direct child whose
    // name contains "_sp".
    platform::Ref<platform::Transform> m_SpawnPoint;
};

// The game's slot, holding a road tile and a pick-up.
class Grid : public BasicGrid<Road, Props> {};

}  // namespace qt
