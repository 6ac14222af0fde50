#include "game/world/link_helper.h"

#include <gtest/gtest.h>

#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/behaviour/bb_value.h"
#include "game/game_fixture.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"

namespace qt {
namespace {

using platform::Vector3;

// The game's own road tile templates, placed on cell centres and registered on the grid
// as level assembly does.
class LinkHelperTest : public game_testing::GameTest {
  protected:
    enum class Shape {
        Straight,  // back (3) to front (1)
        Curve,     // back (3) to right (2)
    };

    void SetUp() override {
        GameTest::SetUp();
        straight = platform::Resources::LoadTemplate("Prefabs/Roads/Road_Straight");
        curve = platform::Resources::LoadTemplate("Prefabs/Roads/Road_Curve");
        ASSERT_NE(straight, nullptr);
        ASSERT_NE(curve, nullptr);
    }

    static int Index(int column, int line) { return column + line * GridCells::MaxLineWidth; }
    static GridSystem& Grids() { return GameApp::GridSystem(); }

    Road& PlaceTile(int column, int line, Shape shape, float yaw) {
        const Vector3 centre{static_cast<float>(column) + 0.5f, 0, static_cast<float>(line) + 0.5f};
        platform::GameObject* tile =
            platform::Instantiate(shape == Shape::Straight ? *straight : *curve, centre,
                                  platform::Quaternion::Euler(0, yaw, 0));
        Road& road = *tile->GetComponent<Road>();
        road.Init();
        road.UpdatePose();
        Grids().Add(&road);
        return road;
    }

    // Sets the tile's yaw and renews its path, as a finished turn does.
    static void Turn(Road& road, float yaw) {
        road.transform().set_eulerAngles({0, yaw, 0});
        road.UpdatePose();
    }

    Grid* Slot(int column, int line) { return Grids().GetGrid(Index(column, line)); }

    platform::GameObjectTemplate* straight = nullptr;
    platform::GameObjectTemplate* curve = nullptr;
};

TEST_F(LinkHelperTest, NextGridIndexStepsAcrossAnEdge) {
    struct Case {
        int index;
        int edge;
        int next;
    };
    const Case cases[] = {
        {305, 1, 405},
        {305, 2, 306},
        {305, 3, 205},
        {305, 4, 304},
        {305, 0, 305},
        {305, 9, 305},
        {0, 4, -1},
        {0, 3, -1},
        {104, 2, 105},
        // Off the grid: no wrapping onto the line below, and no index below 0.
        {100, 4, -1},
        {199, 2, -1},
        {5, 3, -1},
        {-1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " edge " << c.edge);
        EXPECT_EQ(LinkHelper::GetNextGridIndex(c.index, c.edge), c.next);
    }
}

TEST_F(LinkHelperTest, EdgeThroughWhichAVehicleLeavesASlot) {
    PlaceTile(3, 2, Shape::Straight, 0);  // edges 3 and 1
    PlaceTile(1, 2, Shape::Curve, 90);    // edges 4 and 3
    Road& bare = PlaceTile(4, 2, Shape::Straight, 0);
    platform::DestroyImmediate(bare.gameObject().GetComponent<TweenPath>());
    Road& gone = PlaceTile(0, 2, Shape::Straight, 0);
    platform::DestroyImmediate(&gone.gameObject());

    struct Case {
        int entry;
        int index;
        int exit;
    };
    const Case cases[] = {
        {1, Index(3, 2), 3},  {3, Index(3, 2), 1}, {2, Index(3, 2), -1},
        {0, Index(3, 2), -1}, {4, Index(1, 2), 3}, {3, Index(1, 2), 4},
        {1, Index(1, 2), -1}, {1, -1, -1},         {1, Index(2, 2), -1},  // no slot
        {1, Index(4, 2), -1},                                             // a road without a path
        {1, Index(0, 2), -1},  // a slot whose road was destroyed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " slot " << c.index);
        EXPECT_EQ(LinkHelper::IsLinked(c.entry, c.index), c.exit);
    }
}

TEST_F(LinkHelperTest, NeighbourSlotsAndTheirJoins) {
    PlaceTile(2, 0, Shape::Straight, 0);   // 3 - 1
    PlaceTile(2, 1, Shape::Straight, 0);   // 3 - 1, joins the one below
    PlaceTile(3, 1, Shape::Curve, 0);      // 3 - 2, nothing meets either end
    PlaceTile(4, 0, Shape::Curve, 270);    // 2 - 1, its front meets the back of (4, 1)
    PlaceTile(0, 1, Shape::Straight, 90);  // 4 - 2, its left end faces off the board
    Road& pathless = PlaceTile(4, 1, Shape::Straight, 0);
    platform::DestroyImmediate(pathless.gameObject().GetComponent<TweenPath>());

    EXPECT_EQ(LinkHelper::GetNeighborGrid(Slot(2, 0), TweenPath::EdgeFront), Slot(2, 1));
    EXPECT_EQ(LinkHelper::GetNeighborGrid(Slot(2, 1), TweenPath::EdgeRight), Slot(3, 1));
    EXPECT_EQ(LinkHelper::GetNeighborGrid(Slot(2, 0), TweenPath::EdgeBack), nullptr);
    // Off the low sides of the board there is no cell, even though points just beyond
    // them map back onto column 0 and line 0.
    EXPECT_EQ(LinkHelper::GetNeighborGrid(Slot(0, 1), TweenPath::EdgeLeft), nullptr);
    EXPECT_EQ(LinkHelper::GetNeighborGrid(Slot(2, 0), TweenPath::EdgeNone), nullptr);
    EXPECT_EQ(LinkHelper::GetNeighborGrid(Slot(2, 0), 7), nullptr);
    EXPECT_EQ(LinkHelper::GetNeighborGrid(nullptr, TweenPath::EdgeFront), nullptr);

    EXPECT_TRUE(LinkHelper::IsLinkedNeighbor(Slot(2, 0)));  // through its exit
    EXPECT_TRUE(LinkHelper::IsLinkedNeighbor(Slot(2, 1)));  // through its entry
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(Slot(3, 1)));
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(Slot(4, 0)));  // the tile ahead has no path
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(Slot(4, 1)));
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(Slot(0, 1)));
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(Slot(0, 0)));
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(nullptr));

    // Turning the tile ahead so that neither of its ends meets breaks the join.
    Road& ahead = *Slot(2, 1)->m_Road;
    Turn(ahead, 90);
    EXPECT_FALSE(LinkHelper::IsLinkedNeighbor(Slot(2, 0)));
    Turn(ahead, 180);  // driven the other way it joins again
    EXPECT_TRUE(LinkHelper::IsLinkedNeighbor(Slot(2, 0)));
}

TEST_F(LinkHelperTest, SlotsLinkedByMatchingEdgesWhereverTheyLie) {
    PlaceTile(0, 0, Shape::Straight, 0);   // 3 - 1
    PlaceTile(4, 9, Shape::Straight, 0);   // 3 - 1, far away
    PlaceTile(2, 5, Shape::Curve, 0);      // 3 - 2
    PlaceTile(3, 5, Shape::Straight, 90);  // 4 - 2
    EXPECT_TRUE(LinkHelper::IsLinked(Slot(0, 0), Slot(4, 9)));
    EXPECT_TRUE(LinkHelper::IsLinked(Slot(2, 5), Slot(3, 5)));
    EXPECT_FALSE(LinkHelper::IsLinked(Slot(0, 0), Slot(3, 5)));
    EXPECT_FALSE(LinkHelper::IsLinked(Slot(0, 0), nullptr));
    EXPECT_FALSE(LinkHelper::IsLinked(nullptr, Slot(0, 0)));
}

// A five-wide board whose road winds from the player's tile to the next level's start:
//
//   line 3  . . S . .     S: the next level's first tile, under its start marker
//   line 2  . . c c .
//   line 1  . . c c .
//   line 0  . . P . .     P: the player's tile
class StationRouteTest : public LinkHelperTest {
  protected:
    void SetUp() override {
        LinkHelperTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        PlaceTile(2, 0, Shape::Straight, 0);
        PlaceTile(2, 1, Shape::Curve, 0);    // 3 - 2
        PlaceTile(3, 1, Shape::Curve, 180);  // 1 - 4
        PlaceTile(3, 2, Shape::Curve, 90);   // 4 - 3
        PlaceTile(2, 2, Shape::Curve, 270);  // 2 - 1
        PlaceTile(2, 3, Shape::Straight, 0);

        platform::GameObject* car = platform::GameObject::Create("Player");
        car->transform().set_position({2.5f, 0, 0.5f});
        player = &car->AddComponent<Player>();
        station = platform::GameObject::Create("PlayerBegin");
        station->transform().set_position({2.5f, 0, 3.5f});
        GameScene& scene = GameApp::GameScene();
        scene.m_Player = player;
        scene.m_LevelEnd = &station->transform();
        PutPlayerOn(2, 0, TweenPath::EdgeFront);
    }
    void TearDown() override {
        GameScene& scene = GameApp::GameScene();
        scene.m_Player.reset();
        scene.m_LevelEnd.reset();
        LinkHelperTest::TearDown();
    }

    void PutPlayerOn(int column, int line, int exitEdge) {
        Grid* slot = Slot(column, line);
        TweenPath* path = slot != nullptr ? slot->m_Road->GetTweenPath() : nullptr;
        player->SetPathInfo(BBKey::CurrentPathInfo, exitEdge, Index(column, line), path);
    }
    Road& RoadAt(int column, int line) { return *Slot(column, line)->m_Road; }

    Player* player = nullptr;
    platform::GameObject* station = nullptr;
    LinkHelper links;
};

TEST_F(StationRouteTest, JoinedRouteReachesTheStation) {
    EXPECT_TRUE(links.IsLinkedNextStation());
    // From the last tile before the station, too.
    PutPlayerOn(2, 2, TweenPath::EdgeFront);
    EXPECT_TRUE(links.IsLinkedNextStation());
    // The walk starts at the player's exit edge: leaving its tile the other way it misses.
    PutPlayerOn(2, 0, TweenPath::EdgeBack);
    EXPECT_FALSE(links.IsLinkedNextStation());
}

TEST_F(StationRouteTest, OneTileTurnedAwayBreaksTheRoute) {
    struct Case {
        int column;
        int line;
        float brokenYaw;
        float joinedYaw;
    };
    const Case cases[] = {
        {2, 1, 90, 0}, {3, 1, 0, 180}, {3, 2, 180, 90}, {2, 2, 0, 270}, {2, 3, 90, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.column << ", " << c.line);
        Road& road = RoadAt(c.column, c.line);
        Turn(road, c.brokenYaw);
        EXPECT_FALSE(links.IsLinkedNextStation());
        Turn(road, c.joinedYaw);
        EXPECT_TRUE(links.IsLinkedNextStation());
    }
}

TEST_F(StationRouteTest, MissingPiecesAnswerFalse) {
    GameScene& scene = GameApp::GameScene();

    scene.m_LevelEnd.reset();  // no level after the active one
    EXPECT_FALSE(links.IsLinkedNextStation());
    scene.m_LevelEnd = &station->transform();

    scene.m_Player.reset();
    EXPECT_FALSE(links.IsLinkedNextStation());
    scene.m_Player = player;

    // Before the car has found its first tile.
    player->SetPathInfo(BBKey::CurrentPathInfo, TweenPath::EdgeFront, -1, nullptr);
    EXPECT_FALSE(links.IsLinkedNextStation());
    PutPlayerOn(2, 0, TweenPath::EdgeFront);
    EXPECT_TRUE(links.IsLinkedNextStation());

    // The station's own slot must hold a road that takes the entering edge.
    Grids().Remove(Index(2, 3));
    EXPECT_FALSE(links.IsLinkedNextStation());

    // Off the board at the low-x corner of line 0 the walk stops.
    PlaceTile(0, 0, Shape::Straight, 90);
    PutPlayerOn(0, 0, TweenPath::EdgeLeft);
    EXPECT_FALSE(links.IsLinkedNextStation());
}

TEST_F(StationRouteTest, RingThatNeverReachesTheStationEnds) {
    // Close the four curves into a ring through the player's own tile.
    Grids().Remove(Index(2, 3));
    platform::DestroyImmediate(&RoadAt(2, 1).gameObject());
    Grids().Remove(Index(2, 1));
    PlaceTile(2, 1, Shape::Curve, 270);  // 2 - 1: the ring comes back in through its front
    PutPlayerOn(2, 1, TweenPath::EdgeRight);
    EXPECT_FALSE(links.IsLinkedNextStation());

    // The same ring with the station on it is reached.
    station->transform().set_position({3.5f, 0, 2.5f});
    EXPECT_TRUE(links.IsLinkedNextStation());
}

// A tapped tile keeps its old edges while it is pressed and turning; the route joins only
// once it has risen again and renewed its path.
TEST_F(StationRouteTest, TappedTileJoinsOnceItHasRisen) {
    Road& road = RoadAt(2, 2);
    Turn(road, 180);  // 1 - 4: one quarter turn short of joining
    ASSERT_FALSE(links.IsLinkedNextStation());

    road.GetBBValue<BBValue_Bool>(BBKey::Touch).value = true;
    bool sawBusy = false;
    for (int frame = 0; frame < 60; ++frame) {
        road.OnUpdate();
        Frame();
        const bool busy = road.GetBBValue<BBValue_Bool>(BBKey::Busy).value;
        sawBusy = sawBusy || busy;
        if (busy) {
            EXPECT_FALSE(links.IsLinkedNextStation()) << "frame " << frame;
        } else if (sawBusy) {
            break;
        }
    }
    ASSERT_TRUE(sawBusy);
    EXPECT_NEAR(road.transform().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_TRUE(links.IsLinkedNextStation());
}

}  // namespace
}  // namespace qt
