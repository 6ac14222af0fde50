#pragma once

#include <unordered_map>
#include <utility>

#include "game/behaviour/actor.h"
#include "game/world/board/grid.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace qt {

// Cell arithmetic of the grid. A world position (x, y, z) lies on the cell with index
// (int)x + (int)z * 100, fractions dropped toward zero and y ignored; index / 100 is the
// cell's line and index mod 100 its column.
class GridCells {
  public:
    // How many columns a line holds: the factor of the line in a grid index.
    static constexpr int MaxLineWidth = 100;

    static int GetIndex(platform::Vector3 worldPosition);
    // The index of the cell beyond `edge` of the cell `index`, whether a slot is there or
    // not; -1 when the step leaves the grid (off the low side of column 0 or line 0, or
    // past the last column) or `index` is negative. An edge outside 1..4 gives `index`.
    // Driving, the joined-road walk and the level checker all step with it.
    static int GetNextGridIndex(int index, int edge);
    // The same step from the cell under a world position.
    static int GetNextGridIndex(platform::Vector3 worldPosition, int edge);
    // The cell's corner point (column, 0, line).
    static platform::Vector3 GetWorldPosition(int index);
    // The centre of the cell under the position.
    static platform::Vector3 GetGridCentre(platform::Vector3 worldPosition);
    static platform::Vector3 GetGridCentre(int index);

    // The first direct child of `object` whose name contains "_sp", or null.
    static platform::Transform* FindSpawnPoint(const platform::Transform& object);
};

// The slots of every loaded level, by grid index, and the highest line in use. Written
// over the slot class so that it needs the road and pick-up classes only where a call
// touches them; the game uses GridSystem below.
template <class GridT>
class BasicGridSystem : public GridCells {
  public:
    using RoadT = typename GridT::RoadType;

    // Registers a road tile on the cell under it. A slot already there keeps its pick-up
    // and takes the new road and spawn point.
    void Add(RoadT* road) {
        if (road == nullptr) {
            return;
        }
        platform::Transform& tile = road->transform();
        platform::Transform* spawnPoint = FindSpawnPoint(tile);
        const int index = GetIndex(tile.position());
        if (GridT* slot = GetGrid(index)) {
            slot->m_SpawnPoint = spawnPoint;
            slot->m_Road = road;
            return;
        }
        GridT slot;
        slot.m_Road = road;
        slot.m_SpawnPoint = spawnPoint;
        Add(index, std::move(slot));
    }

    // Puts a slot at an index. A negative index is ignored; replacing a slot does not
    // move the current line, a new slot may raise it.
    void Add(int index, GridT grid) {
        if (index < 0) {
            return;
        }
        auto found = m_GridSlots.find(index);
        if (found != m_GridSlots.end()) {
            found->second = std::move(grid);
            return;
        }
        const int line = index / MaxLineWidth;
        if (m_CurrentLine < line) {
            m_CurrentLine = line;
        }
        m_GridSlots.emplace(index, std::move(grid));
    }

    // Removes the slot, if any; the current line stays.
    void Remove(int index) { m_GridSlots.erase(index); }

    // The slot at the index, or null. Valid until that index is removed or the grid cleared.
    GridT* GetGrid(int index) {
        auto found = m_GridSlots.find(index);
        return found != m_GridSlots.end() ? &found->second : nullptr;
    }
    GridT* GetGrid(platform::Vector3 worldPosition) { return GetGrid(GetIndex(worldPosition)); }
    // The slot that holds the actor as its pick-up or its road tile, or null.
    GridT* GetGrid(const Actor* actor) {
        if (actor == nullptr) {
            return nullptr;
        }
        for (auto& [index, slot] : m_GridSlots) {
            if (slot.m_Props.get() == actor || slot.m_Road.get() == actor) {
                return &slot;
            }
        }
        return nullptr;
    }

    // The road tile of the slot under the position, or null.
    RoadT* GetRoad(platform::Vector3 worldPosition) {
        GridT* slot = GetGrid(worldPosition);
        return slot != nullptr ? slot->m_Road.get() : nullptr;
    }

    // The index of the slot's road tile, or -1 without a slot or a road.
    int GetGridIndex(const GridT* grid) const {
        if (grid == nullptr) {
            return -1;
        }
        RoadT* road = grid->m_Road.get();
        return road != nullptr ? GetIndex(road->transform().position()) : -1;
    }

    // Removes every slot; the next level assembled begins on line 0.
    void Clear() {
        m_GridSlots.clear();
        m_CurrentLine = -1;
    }

    std::unordered_map<int, GridT> m_GridSlots;
    // The highest line that received a new slot since construction or the last Clear.
    int m_CurrentLine = -1;
};

// The game's one grid, owned by the application root.
class GridSystem final : public BasicGridSystem<Grid> {};

}  // namespace qt
