/*
 * Answers whether road tiles join by comparing the end edges of their paths. The slot and path
 * lookups are here, while GridCells does the cell arithmetic and RoadJoin matches the edges.
 * IsLinkedNextStation walks from the car's path cell by cell: IsLinked gives the edge a cell is
 * left through, GetNextGridIndex the cell beyond that edge. The static queries keep no state;
 * m_Linked belongs to the walk alone.
 */
#include "game/world/link_helper.h"

#include <algorithm>

#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/world/board/grid.h"
#include "game/world/board/grid_system.h"
#include "game/world/board/road_join.h"
#include "game/world/game_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace qt {

namespace {

// Room for every slot of the four levels that can be loaded at once, so the walk never
// grows the list in play.
constexpr std::size_t kVisitedCapacity = 1024;

// Null while there is no game context, so callers can test the result instead of asking for a
// context that does not exist.
GridSystem* CurrentGridSystem() {
    return GameContext::HasInstance() ? &GameContext::GridSystem() : nullptr;
}

// The path of the slot's road tile, or null for an empty slot, a slot whose road is gone
// or a road without a path.
TweenPath* PathOf(const Grid* grid) {
    if (grid == nullptr) {
        return nullptr;
    }
    const Road* road = grid->m_Road.get();
    return road != nullptr ? road->gameObject().GetComponent<TweenPath>() : nullptr;
}

}  // namespace

LinkHelper::LinkHelper() {
    m_Linked.reserve(kVisitedCapacity);
}

bool LinkHelper::IsLinkedNextStation() {
    if (!GameContext::HasInstance()) {
        return false;
    }
    GameScene& scene = GameContext::GameScene();
    Player* player = scene.m_Player.get();
    const platform::Transform* station = scene.m_LevelEnd.get();
    if (player == nullptr || station == nullptr || CurrentGridSystem() == nullptr) {
        return false;
    }
    const PathInfo* current =
        player->GetBBValue<BBValue_Object>(BBKey::CurrentPathInfo).Get<PathInfo>();
    // Without a path, or with one whose grid index is -1, the walk has no cell to start from.
    if (current == nullptr || current->m_GridIndex == -1) {
        return false;
    }
    const int end = GridCells::GetIndex(station->position());

    // Clearing keeps the storage reserved by the constructor, so a walk within that capacity
    // allocates nothing.
    m_Linked.clear();
    // The start cell's own road is not looked up; the walk trusts the exit edge held by the path
    // info.
    int exit = current->m_ExitEdge;
    int next = GetNextGridIndex(current->m_GridIndex, exit);
    while (next != -1) {
        // GetLinkedEdge turns the edge just left into the one it meets in the next cell, which is
        // where that cell's path must have an end.
        const int out = IsLinked(TweenPath::GetLinkedEdge(exit), next);
        if (out == -1) {
            return false;
        }
        // Tested only after the cell's own road has joined, so a start marker on a cell with no
        // joining road still gives false.
        if (next == end) {
            return true;
        }
        // A repeated cell means a ring, which would keep the loop running for ever. The start cell
        // is not in the list at first: in a ring A, B, C begun at A, the walk stores B, C and A,
        // then stops on meeting B again.
        if (std::find(m_Linked.begin(), m_Linked.end(), next) != m_Linked.end()) {
            return false;
        }
        m_Linked.push_back(next);
        exit = out;
        next = GetNextGridIndex(next, exit);
    }
    return false;
}

int LinkHelper::IsLinked(int entryEdge, int gridIndex) {
    if (gridIndex == -1) {
        return -1;
    }
    GridSystem* grid = CurrentGridSystem();
    const TweenPath* path = grid != nullptr ? PathOf(grid->GetGrid(gridIndex)) : nullptr;
    if (path == nullptr) {
        return -1;
    }
    return RoadJoin::ExitThrough(path->Ends(), entryEdge);
}

int LinkHelper::GetNextGridIndex(int gridIndex, int exitEdge) {
    return GridCells::GetNextGridIndex(gridIndex, exitEdge);
}

bool LinkHelper::IsLinkedNeighbor(const Grid* grid) {
    const TweenPath* path = PathOf(grid);
    if (path == nullptr) {
        return false;
    }
    const TweenPath* ahead = PathOf(GetNeighborGrid(grid, path->m_ExitEdge));
    if (ahead != nullptr && RoadJoin::Joins(path->Ends(), path->m_ExitEdge, ahead->Ends())) {
        return true;
    }
    // One joined side is enough. A neighbour without a road or path comes back as null and simply
    // counts as not joined.
    const TweenPath* behind = PathOf(GetNeighborGrid(grid, path->m_EntryEdge));
    return behind != nullptr && RoadJoin::Joins(path->Ends(), path->m_EntryEdge, behind->Ends());
}

Grid* LinkHelper::GetNeighborGrid(const Grid* grid, int edge) {
    // An edge with no side (0, or a number outside the table) has no neighbour.
    if (grid == nullptr || edge < TweenPath::EdgeFront || edge > TweenPath::EdgeLeft) {
        return nullptr;
    }
    const Road* road = grid->m_Road.get();
    GridSystem* grids = CurrentGridSystem();
    if (road == nullptr || grids == nullptr) {
        return nullptr;
    }
    // The neighbour is worked out from where the road tile stands, not from an index in the slot,
    // so the tile's transform must lie in its own cell.
    const int beyond = GridCells::GetNextGridIndex(road->transform().position(), edge);
    return beyond != -1 ? grids->GetGrid(beyond) : nullptr;
}

bool LinkHelper::IsLinked(const Grid* g1, const Grid* g2) {
    const TweenPath* first = PathOf(g1);
    const TweenPath* second = PathOf(g2);
    if (first == nullptr || second == nullptr) {
        return false;
    }
    // Joins is given both ends of the second path, so trying the first path's two edges covers all
    // four pairings.
    return RoadJoin::Joins(first->Ends(), first->m_EntryEdge, second->Ends()) ||
           RoadJoin::Joins(first->Ends(), first->m_ExitEdge, second->Ends());
}

}  // namespace qt
