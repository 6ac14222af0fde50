#pragma once

#include "platform/core/object.h"

namespace qt {

class TweenPath;

// The path a vehicle drives on one grid slot, and the side through which it will leave
// it. Vehicles keep two on their blackboard (CurrentPathInfo, NextPathInfo).
class PathInfo {
  public:
    // Forgets the path and the slot; the exit edge stays.
    void Clear();
    // Takes all three fields of `other`; a null `other` changes nothing.
    void Copy(const PathInfo* other);
    void Copy(const PathInfo& other) { Copy(&other); }

    // A path is held and its component still exists.
    bool IsValid() const;
    // The path is driven from its exit side back to its entry side.
    bool IsInverse() const;

    // The edge through which the vehicle leaves this tile.
    int m_ExitEdge = 0;
    platform::Ref<TweenPath> m_TweenPath;
    // The tile's grid index, -1 for none.
    int m_GridIndex = -1;
};

}  // namespace qt
