#include "game/vehicles/path_find_node.h"

#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/board/road_join.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace qt {

void PathFindNode::OnUpdate() {
    Vehicle* vehicle = m_Vehicle;
    if (vehicle == nullptr) {
        return;
    }
    // Below road level (carried down on an elevator) a car looks for no road.
    if (vehicle->transform().position().y < -0.001f) {
        return;
    }
    PathInfo* current = vehicle->GetPathInfo(BBKey::CurrentPathInfo);
    PathInfo* next = vehicle->GetPathInfo(BBKey::NextPathInfo);
    if (current == nullptr || next == nullptr) {
        return;
    }
    const int in = TweenPath::GetLinkedEdge(current->m_ExitEdge);
    // Found afresh every frame: a tile that turns away or starts a press drops out at once.
    next->Clear();

    Road* road = GetNextRoadTile(current->m_ExitEdge);
    if (road == nullptr || road->GetBBValue<BBValue_Bool>(BBKey::Busy).value) {
        return;
    }
    TweenPath* path = road->gameObject().GetComponent<TweenPath>();
    if (path == nullptr) {
        return;
    }
    const int out = RoadJoin::ExitThrough(path->Ends(), in);
    if (out == -1) {
        return;
    }
    const int roadIndex = GridCells::GetIndex(road->transform().position());
    if (!current->IsValid()) {
        // The car started on a slot without a road: this road becomes its current one,
        // driven from its near end.
        current->m_ExitEdge = out;
        current->m_TweenPath = path;
        current->m_GridIndex = roadIndex;
        vehicle->GetBBValue<BBValue_Float>(BBKey::MovedLength).value =
            out == path->m_ExitEdge ? 0.0f : path->m_Length;
        return;
    }
    next->m_ExitEdge = out;
    next->m_TweenPath = path;
    next->m_GridIndex = roadIndex;
}

Road* PathFindNode::GetNextRoadTile(int exitEdge) {
    if (m_Vehicle == nullptr || !GameContext::HasInstance()) {
        return nullptr;
    }
    // The slot is that of the car's middle, which trails its head by half its length.
    const int ahead = GridCells::GetNextGridIndex(m_Vehicle->transform().position(), exitEdge);
    const Grid* slot = ahead != -1 ? GameContext::GridSystem().GetGrid(ahead) : nullptr;
    return slot != nullptr ? slot->m_Road.get() : nullptr;
}

}  // namespace qt
