/*
 * Checks the cell arithmetic that turns a position or an index into a board cell, and the slot
 * table that keeps roads, spawn points and pick-ups under those indices. An index is the column
 * plus 100 times the line, so a line has 100 columns and a cell is one unit square. The first
 * tests run the static arithmetic over tables of values. The later ones add roads made of small
 * fake actors to a grid, then look slots up by index, position or actor. The last one repeats a
 * few steps on the grid type the game uses.
 */
#include "game/world/board/grid_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/behaviour/actor.h"
#include "game/world/board/edges.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "testing/engine_fixture.h"

namespace qt {
namespace {

using platform::Vector3;

// Stand-ins for the road tile and pick-up actors: the grid only needs actors with a place.
class TestRoad : public Actor {};
class TestProps : public Actor {};
// Inherits the road, pick-up and spawn point handles, here typed for the fakes; TestGrid{} is a
// slot with nothing on it.
class TestGrid : public BasicGrid<TestRoad, TestProps> {};
using TestGridSystem = BasicGridSystem<TestGrid>;

TEST(GridCellsTest, IndexDropsFractionsTowardZeroAndIgnoresHeight) {
    struct Case {
        Vector3 position;
        int index;
    };
    const Case cases[] = {
        {{3.7f, 0.2f, 12.9f}, 1203},
        {{0.5f, 0.0f, 0.5f}, 0},
        {{4.999f, -7.0f, 0.0f}, 4},
        {{0.0f, 0.0f, 1.0f}, 100},
        {{2.0f, 50.0f, 23.99f}, 2302},
        // Between -1 and 0 a coordinate still lands on column or line 0.
        {{-0.5f, 0.0f, 3.2f}, 300},
        {{2.0f, 0.0f, -0.9f}, 2},
        {{-0.3f, 0.0f, -0.3f}, 0},
        // Further out the parts are negative and simply add up.
        {{-1.5f, 0.0f, 3.0f}, 299},
        {{1.0f, 0.0f, -2.5f}, -199},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridCells::GetIndex(c.position), c.index)
            << "(" << c.position.x << ", " << c.position.y << ", " << c.position.z << ")";
    }
}

TEST(GridCellsTest, CornersAndCentresOfCells) {
    EXPECT_EQ(GridCells::GetWorldPosition(1203), Vector3(3, 0, 12));
    EXPECT_EQ(GridCells::GetGridCentre(1203), Vector3(3.5f, 0, 12.5f));
    EXPECT_EQ(GridCells::GetWorldPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(GridCells::GetGridCentre(499), Vector3(99.5f, 0, 4.5f));
    EXPECT_EQ(GridCells::GetGridCentre(Vector3(3.7f, 9.0f, 12.9f)), Vector3(3.5f, 0, 12.5f));
    EXPECT_EQ(GridCells::GetGridCentre(Vector3(-0.4f, 0.0f, -0.4f)), Vector3(0.5f, 0, 0.5f));
    // Round trip over a few cells of a five-wide board.
    for (int index : {0, 4, 100, 104, 2300, 2304}) {
        EXPECT_EQ(GridCells::GetIndex(GridCells::GetGridCentre(index)), index);
        // A corner sits exactly on the border, so this holds only if a whole coordinate counts to
        // the cell that begins there.
        EXPECT_EQ(GridCells::GetIndex(GridCells::GetWorldPosition(index)), index);
    }
}

// Converting a float that does not fit an int is undefined in C++, so the result has to be
// clamped: 1e20 ends at the int maximum, and -1e20 stays at the minimum in spite of the factor 100
// for lines. NaN counts as 0, which leaves 0 + 2 * 100 = 200.
TEST(GridCellsTest, PositionsFarOutsideTheBoardDoNotOverflow) {
    EXPECT_EQ(GridCells::GetIndex({1e20f, 0, 0}), 2147483647);
    EXPECT_EQ(GridCells::GetIndex({0, 0, -1e20f}), -2147483647 - 1);
    EXPECT_EQ(GridCells::GetIndex({std::numeric_limits<float>::quiet_NaN(), 0, 2}), 200);
}

// The step that driving, the joined-road walk and the contact rules take from a cell to
// its neighbour, from an index or from a car's position.
TEST(GridCellsTest, StepsToTheNeighbourCellAndNeverWrapsOffTheGrid) {
    struct FromIndex {
        int index;
        int edge;
        int next;
    };
    // Front and back move by 100, right and left by 1; an edge that names no side, None or 9,
    // leaves the index as it is. Plain arithmetic would take 100 left to 99 and 199 right to 200,
    // both on another line, so these steps give -1. An index of -1 stays -1, although -1 + 100
    // would be the valid cell 99.
    const FromIndex fromIndex[] = {
        {305, Edges::Front, 405}, {305, Edges::Right, 306}, {305, Edges::Back, 205},
        {305, Edges::Left, 304},  {305, Edges::None, 305},  {305, 9, 305},
        {0, Edges::Left, -1},     {0, Edges::Back, -1},     {100, Edges::Left, -1},
        {199, Edges::Right, -1},  {99, Edges::Front, 199},  {-1, Edges::Front, -1},
    };
    for (const FromIndex& c : fromIndex) {
        SCOPED_TRACE(testing::Message() << c.index << " edge " << c.edge);
        EXPECT_EQ(GridCells::GetNextGridIndex(c.index, c.edge), c.next);
    }

    struct FromPosition {
        Vector3 position;
        int edge;
        int next;
    };
    const FromPosition fromPosition[] = {
        {{2.3f, 0.0f, 1.9f}, Edges::Front, 202},
        {{2.3f, -4.0f, 1.9f}, Edges::Right, 103},  // height plays no part
        {{0.2f, 0.0f, 3.5f}, Edges::Left, -1},
        {{4.5f, 0.0f, 0.5f}, Edges::Back, -1},
        // Fractions drop toward zero, so just left of column 0 is still column 0.
        {{-0.5f, 0.0f, 2.5f}, Edges::Right, 201},
        {{-1.5f, 0.0f, 2.5f}, Edges::Right, 200},
        {{-1.5f, 0.0f, 2.5f}, Edges::None, -1},
        {{99.5f, 0.0f, 0.5f}, Edges::Right, -1},
        {{1e20f, 0.0f, 0.5f}, Edges::Left, -1},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 2.0f}, Edges::Right, 201},
    };
    for (const FromPosition& c : fromPosition) {
        SCOPED_TRACE(testing::Message()
                     << c.position.x << ", " << c.position.z << " edge " << c.edge);
        EXPECT_EQ(GridCells::GetNextGridIndex(c.position, c.edge), c.next);
    }
}

// Builds real game objects, since the grid takes a road's cell from its position and its spawn
// point from its children.
class GridSystemTest : public testing_support::EngineTest {
  protected:
    // A road tile at `position`, with a spawn point child when `spawnName` is given.
    TestRoad* MakeRoad(Vector3 position, const std::string& spawnName = "") {
        platform::GameObject* object = platform::GameObject::Create("Road");
        object->transform().set_position(position);
        // A child that is no spawn point, so that the grid cannot simply take the first child it
        // finds.
        platform::GameObject* plain = platform::GameObject::Create("Road_Mesh");
        plain->transform().SetParent(&object->transform(), false);
        if (!spawnName.empty()) {
            platform::GameObject* spawn = platform::GameObject::Create(spawnName);
            spawn->transform().SetParent(&object->transform(), false);
        }
        return &object->AddComponent<TestRoad>();
    }
    TestProps* MakeProps() {
        return &platform::GameObject::Create("Star")->AddComponent<TestProps>();
    }

    TestGridSystem grid;
};

TEST_F(GridSystemTest, AddingRoadsFillsSlotsAndRaisesTheCurrentLine) {
    EXPECT_EQ(grid.m_CurrentLine, -1);
    TestRoad* first = MakeRoad({2.5f, 0, 0.5f}, "Road_sp");
    TestRoad* far = MakeRoad({1.5f, 0, 7.5f});
    TestRoad* back = MakeRoad({0.5f, 0, 3.5f});
    grid.Add(first);
    grid.Add(far);
    grid.Add(back);
    // The cast picks the road overload; a null road must add no slot, which the count of 3
    // confirms.
    grid.Add(static_cast<TestRoad*>(nullptr));
    EXPECT_EQ(grid.m_GridSlots.size(), 3u);
    EXPECT_EQ(grid.m_CurrentLine, 7);  // an earlier line does not lower it

    TestGrid* slot = grid.GetGrid(2);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->m_Road.get(), first);
    ASSERT_NE(slot->m_SpawnPoint.get(), nullptr);
    EXPECT_EQ(slot->m_SpawnPoint->gameObject().name(), "Road_sp");
    EXPECT_EQ(grid.GetGrid(701)->m_SpawnPoint.get(), nullptr);
    EXPECT_EQ(grid.GetGrid(Vector3(2.9f, 3.0f, 0.1f)), slot);
    EXPECT_EQ(grid.GetRoad(Vector3(1.2f, 0, 7.9f)), far);
    EXPECT_EQ(grid.GetRoad(Vector3(4.5f, 0, 0.5f)), nullptr);
    EXPECT_EQ(grid.GetGrid(3), nullptr);
    // The way back from slot to index goes through the tile on it: the road at (2.5, 0.5) gives 2.
    EXPECT_EQ(grid.GetGridIndex(slot), 2);
    EXPECT_EQ(grid.GetGridIndex(grid.GetGrid(300)), 300);
}

TEST_F(GridSystemTest, ASecondRoadOnACellReplacesRoadAndSpawnPointButKeepsThePickup) {
    TestRoad* first = MakeRoad({1.5f, 0, 2.5f}, "Tile_sp");
    grid.Add(first);
    TestProps* star = MakeProps();
    grid.GetGrid(201)->m_Props = star;
    TestGrid* slot = grid.GetGrid(201);

    TestRoad* second = MakeRoad({1.2f, 0, 2.8f});
    grid.Add(second);
    // The slot is updated in place, so a pointer taken before the second Add stays good. The old
    // spawn point must go because it belongs to the replaced tile.
    EXPECT_EQ(grid.GetGrid(201), slot);
    EXPECT_EQ(slot->m_Road.get(), second);
    EXPECT_EQ(slot->m_SpawnPoint.get(), nullptr);
    EXPECT_EQ(slot->m_Props.get(), star);
    EXPECT_EQ(grid.m_GridSlots.size(), 1u);
}

TEST_F(GridSystemTest, AddingSlotsByIndex) {
    // A negative index makes no slot and leaves the current line alone.
    grid.Add(-1, TestGrid{});
    EXPECT_TRUE(grid.m_GridSlots.empty());
    EXPECT_EQ(grid.m_CurrentLine, -1);

    grid.Add(1203, TestGrid{});
    EXPECT_EQ(grid.m_CurrentLine, 12);
    grid.Remove(1203);
    EXPECT_EQ(grid.GetGrid(1203), nullptr);
    EXPECT_EQ(grid.m_CurrentLine, 12);  // removal keeps the line

    grid.Add(402, TestGrid{});
    TestGrid replacement;
    replacement.m_Road = MakeRoad({2.5f, 0, 4.5f});
    // Index 402 is taken already, so its road is replaced; its line, 4, is below 12 and does not
    // lower the current line.
    grid.Add(402, replacement);
    EXPECT_EQ(grid.m_CurrentLine, 12);
    EXPECT_EQ(grid.GetGrid(402)->m_Road.get(), replacement.m_Road.get());

    grid.Clear();
    EXPECT_TRUE(grid.m_GridSlots.empty());
    EXPECT_EQ(grid.m_CurrentLine, -1);  // the next level begins on line 0
    // 3 / 100 = 0 rises above the reset value -1; without the reset the line would still read 12.
    grid.Add(3, TestGrid{});
    EXPECT_EQ(grid.m_CurrentLine, 0);
}

TEST_F(GridSystemTest, FindsTheSlotOfARoadOrPickup) {
    TestRoad* road = MakeRoad({0.5f, 0, 5.5f});
    TestRoad* other = MakeRoad({1.5f, 0, 5.5f});
    grid.Add(road);
    grid.Add(other);
    TestProps* star = MakeProps();
    grid.GetGrid(501)->m_Props = star;
    grid.Add(999, TestGrid{});  // a slot with nothing on it

    EXPECT_EQ(grid.GetGrid(road), grid.GetGrid(500));
    EXPECT_EQ(grid.GetGrid(star), grid.GetGrid(501));
    // Slot 999 has no road and no pick-up, so comparing bare pointers would match it to null; the
    // search has to turn null away.
    EXPECT_EQ(grid.GetGrid(static_cast<const Actor*>(nullptr)), nullptr);
    TestProps* loose = MakeProps();
    EXPECT_EQ(grid.GetGrid(loose), nullptr);
    EXPECT_EQ(grid.GetGridIndex(grid.GetGrid(999)), -1);  // no road tile
    EXPECT_EQ(grid.GetGridIndex(nullptr), -1);
}

TEST_F(GridSystemTest, SlotsOfAnUnloadedLevelReadAsEmpty) {
    TestRoad* road = MakeRoad({0.5f, 0, 0.5f}, "R_sp");
    grid.Add(road);
    TestProps* star = MakeProps();
    TestGrid* slot = grid.GetGrid(0);
    slot->m_Props = star;
    platform::GameObject& roadObject = road->gameObject();

    // The slot's handles do not keep their objects alive: after this they read as null. The spawn
    // point goes with the road's object, being its child.
    platform::DestroyImmediate(&roadObject);
    platform::DestroyImmediate(&star->gameObject());
    ASSERT_EQ(grid.GetGrid(0), slot);  // the slot stays until the grid is cleared
    EXPECT_EQ(slot->m_Road.get(), nullptr);
    EXPECT_EQ(slot->m_Props.get(), nullptr);
    EXPECT_EQ(slot->m_SpawnPoint.get(), nullptr);
    EXPECT_EQ(grid.GetRoad(Vector3(0.5f, 0, 0.5f)), nullptr);
    // The index is read from the road tile, so a slot without one gives -1 even though it is still
    // filed under 0.
    EXPECT_EQ(grid.GetGridIndex(slot), -1);
    // Empty handles never match the search for an actor.
    EXPECT_EQ(grid.GetGrid(static_cast<const Actor*>(nullptr)), nullptr);
}

TEST(GridSystemGameTypeTest, TheGamesGridStartsEmpty) {
    GridSystem grid;
    EXPECT_EQ(grid.m_CurrentLine, -1);
    EXPECT_EQ(grid.GetGrid(0), nullptr);
    // 205 / 100 = 2, the same line rule as with the fake actors.
    grid.Add(205, Grid{});
    EXPECT_EQ(grid.m_CurrentLine, 2);
}

}  // namespace
}  // namespace qt
