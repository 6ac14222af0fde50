/*
 * Records which path a car drives and the edge it leaves by, and derives the driving direction
 * from the two.
 */
#include "game/vehicles/path_info.h"

#include "game/vehicles/tween_path.h"

namespace qt {

// m_ExitEdge is kept; only the path and the slot are emptied.
void PathInfo::Clear() {
    m_TweenPath.reset();
    m_GridIndex = -1;
}

void PathInfo::Copy(const PathInfo* other) {
    if (other == nullptr || other == this) {
        return;
    }
    m_ExitEdge = other->m_ExitEdge;
    m_TweenPath = other->m_TweenPath;
    m_GridIndex = other->m_GridIndex;
}

bool PathInfo::IsValid() const {
    return m_TweenPath.get() != nullptr;
}

bool PathInfo::IsInverse() const {
    const TweenPath* path = m_TweenPath.get();
    // Exit edge 0 on a path whose own exit edge is 2 means it is driven backwards.
    return path != nullptr && m_ExitEdge != path->m_ExitEdge;
}

}  // namespace qt
