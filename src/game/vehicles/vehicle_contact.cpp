/*
 * Decides from the board, not from collider shapes, whether two cars can touch. CarsMeet turns
 * each car's position into a cell index and leaves differing cells to CellsJoin, which narrows
 * from slots to road tiles to their edges. Whatever is absent on the way makes the answer no.
 */
#include "game/vehicles/vehicle_contact.h"

#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/board/road_join.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace qt::VehicleContact {

namespace {
// Neighbouring tile centres lie 1 apart; a little more for rounding.
constexpr float kLinkedDistance = 1.01f;
}  // namespace

bool CarsMeet(const Vehicle* first, const Vehicle* second) {
    if (first == nullptr || second == nullptr) {
        return false;
    }
    const int firstIndex = GridCells::GetIndex(first->transform().position());
    const int secondIndex = GridCells::GetIndex(second->transform().position());
    // One shared cell is enough by itself, with no grid or road consulted.
    return firstIndex == secondIndex || CellsJoin(firstIndex, secondIndex);
}

bool CellsJoin(int gridIndex1, int gridIndex2) {
    if (!GameContext::HasInstance()) {
        return false;
    }
    GridSystem& grid = GameContext::GridSystem();
    const Grid* slot1 = grid.GetGrid(gridIndex1);
    const Grid* slot2 = grid.GetGrid(gridIndex2);
    if (slot1 == nullptr || slot2 == nullptr) {
        return false;
    }
    const Road* road1 = slot1->m_Road.get();
    const Road* road2 = slot2->m_Road.get();
    if (road1 == nullptr || road2 == nullptr) {
        return false;
    }
    const platform::Vector3 d = road2->transform().position() - road1->transform().position();
    // The distance includes height: level neighbours give 1, a 0.2 step gives about 1.02 and
    // fails, and diagonal tiles at about 1.41 fail too.
    if (d.magnitude() > kLinkedDistance) {
        return false;
    }
    const TweenPath* path1 = road1->gameObject().GetComponent<TweenPath>();
    const TweenPath* path2 = road2->gameObject().GetComponent<TweenPath>();
    if (path1 == nullptr || path2 == nullptr) {
        return false;
    }
    // The direction runs from the first tile to the second, so the edge belongs to path1, and
    // swapping the paths alone would test the wrong side.
    return RoadJoin::Joins(path1->Ends(), TweenPath::GetEdgeFromDirection(d.normalized()),
                           path2->Ends());
}

}  // namespace qt::VehicleContact
