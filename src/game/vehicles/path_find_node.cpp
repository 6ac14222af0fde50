#include "game/vehicles/path_find_node.h"

#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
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
    int out = 0;
    if (in == path->m_EntryEdge) {
        out = path->m_ExitEdge;
    } else if (in == path->m_ExitEdge) {
        out = path->m_EntryEdge;
    } else {
        return;
    }
    if (out <= 0) {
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
    platform::Vector3 centre = GridCells::GetGridCentre(m_Vehicle->transform().position());
    centre.y = 0.0f;
    // Grid indices drop fractions toward zero, so a step off the low side of column 0
    // or line 0 would land back on the car's own cell: there is no road there.
    const platform::Vector3 ahead = centre + TweenPath::GetEdgeDirection(exitEdge);
    if (ahead.x < 0.0f || ahead.z < 0.0f) {
        return nullptr;
    }
    return GameContext::GridSystem().GetRoad(ahead);
}

}  // namespace qt
