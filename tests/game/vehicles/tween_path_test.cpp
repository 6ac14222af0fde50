/*
 * Checks how a road tile's path is turned into world-space samples and numbered edges. A path is
 * authored in tile space as points with an entry and an exit edge; UpdatePose samples the curve,
 * carries the samples through the tile's transform onto the ground, measures the length and turns
 * the edge numbers with the tile. The local samples are kept between calls while the world samples
 * are renewed, so a test must call UpdatePose after a change and before reading results. The edge
 * arithmetic is tested first without an engine, then on tiles, and lastly on paths built from JSON
 * descriptions.
 */
#include "game/vehicles/tween_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game_setup.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"
#include "testing/near.h"

namespace qt {
namespace {

using testing_support::ExpectNear;
// Sampled paths are exact to float rounding.
constexpr float kPathTolerance = 1e-5f;

using platform::Quaternion;
using platform::Vector3;

TEST(TweenPathEdgesTest, EdgeTable) {
    struct Row {
        int edge;
        Vector3 direction;
        int linked;
        int turned;
    };
    // Edges run front 1 (+z), right 2 (+x), back 3 (-z), left 4 (-x). The linked column is the
    // opposite side, the one a neighbouring tile meets. The turned column adds one and goes back
    // to 1 from 4 on, so 0 gives 1 and -1 gives 0.
    const Row rows[] = {
        {0, {0, 0, 0}, 0, 1},
        {1, {0, 0, 1}, 3, 2},
        {2, {1, 0, 0}, 4, 3},
        {3, {0, 0, -1}, 1, 4},
        {4, {-1, 0, 0}, 2, 1},
        // Numbers outside the table behave like "none" where they have no side.
        {5, {0, 0, 0}, 0, 1},
        {-1, {0, 0, 0}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edge);
        EXPECT_EQ(TweenPath::GetEdgeDirection(row.edge), row.direction);
        EXPECT_EQ(TweenPath::GetLinkedEdge(row.edge), row.linked);
        EXPECT_EQ(TweenPath::RotateEdge90(row.edge), row.turned);
    }
}

TEST(TweenPathEdgesTest, SidesMeetTheirNeighboursOppositeSide) {
    for (int edge = 1; edge <= 4; ++edge) {
        SCOPED_TRACE(edge);
        const int linked = TweenPath::GetLinkedEdge(edge);
        // Linking twice must lead back to the same side, or two neighbours would disagree about
        // the border they share.
        EXPECT_EQ(TweenPath::GetLinkedEdge(linked), edge);
        EXPECT_EQ(TweenPath::GetEdgeDirection(linked), -TweenPath::GetEdgeDirection(edge));
        EXPECT_EQ(TweenPath::GetEdgeFromDirection(TweenPath::GetEdgeDirection(edge)), edge);
        // A half turn carries a side to where its opposite was.
        EXPECT_EQ(TweenPath::RotateEdge(edge, Quaternion::Euler(0, 180, 0)), linked);
        // The quarter turn of the edge numbers is the engine's +90 degree yaw.
        const Vector3 turned = Quaternion::Euler(0, 90, 0) * TweenPath::GetEdgeDirection(edge);
        // Ties the integer step to the real rotation: turning front (+z) by 90 degrees gives +x,
        // which is edge 2, just as the step from 1 does.
        EXPECT_EQ(TweenPath::GetEdgeFromDirection(turned), TweenPath::RotateEdge90(edge));
    }
}

TEST(TweenPathEdgesTest, EdgeFromDirectionFallsBackToFront) {
    EXPECT_EQ(TweenPath::GetEdgeFromDirection({0, 0, -1}), 3);
    EXPECT_EQ(TweenPath::GetEdgeFromDirection({-1, 0, 0}), 4);
    EXPECT_EQ(TweenPath::GetEdgeFromDirection({0, 1, 0}), 1);
    EXPECT_EQ(TweenPath::GetEdgeFromDirection({0, 0, 0}), 1);
    // A diagonal belongs to no side, although it leans equally towards right and back, so it gets
    // the fallback.
    EXPECT_EQ(TweenPath::GetEdgeFromDirection(Vector3(1, 0, -1).normalized()), 1);
    // A car's forward read back from its rotation is off the axis by a rounding error.
    platform::Vector3 facingLeft = Quaternion::Euler(0, 270, 0) * Vector3::forward();
    EXPECT_EQ(TweenPath::GetEdgeFromDirection(facingLeft), 4);
}

TEST(TweenPathEdgesTest, RotateEdgeByYaw) {
    // The expected edges for a tile authored from 3 to 1. At yaw 90 both numbers move up one step,
    // 3 to 4 and 1 to 2; -90 matches 270 and 450 matches 90, since whole turns make no difference.
    struct Case {
        float yaw;
        int entry;
        int exit;
    };
    // Authored from the back (3) to the front (1).
    const Case cases[] = {
        {0, 3, 1},
        {90, 4, 2},
        {180, 1, 3},
        {270, 2, 4},
        {360, 3, 1},
        {-90, 2, 4},
        {450, 4, 2},
        // Between quarter turns the authored edges stay.
        {45, 3, 1},
        {89.5f, 3, 1},
        {200, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const Quaternion rotation = Quaternion::Euler(0, c.yaw, 0);
        // Each edge is turned by itself from its authored number, never from an already turned
        // one. At 89.5 degrees the result is still 3, so half a degree is too far off to count as
        // a quarter turn.
        EXPECT_EQ(TweenPath::RotateEdge(3, rotation), c.entry);
        EXPECT_EQ(TweenPath::RotateEdge(1, rotation), c.exit);
    }
}

class TweenPathTest : public testing_support::EngineTest {
  protected:
    // Places a tile and gives it an authored path, but does not pose it: samples, length and
    // current edges are there once the test calls UpdatePose, which lets it turn or move the tile
    // first.
    TweenPath& MakeTile(Vector3 position, std::vector<Vector3> points, int entry, int exit) {
        platform::GameObject* tile = platform::GameObject::Create("Road");
        tile->transform().set_position(position);
        TweenPath& path = tile->AddComponent<TweenPath>();
        path.SetLocalPath(points, entry, exit);
        return path;
    }

    static std::vector<Vector3> Straight() { return {{0, 0, -0.5f}, {0, 0, 0.5f}}; }
    // A quarter curve from the back side to the right side.
    static std::vector<Vector3> Curve() {
        // Starts in the middle of the back side and ends in the middle of the right side, half a
        // unit from the tile centre, so its edges are 3 and 2.
        return {{0, 0, -0.5f}, {0.05f, 0, -0.15f}, {0.15f, 0, -0.05f}, {0.5f, 0, 0}};
    }
};

TEST_F(TweenPathTest, StraightPathGivesElevenEvenSamplesOfLengthOne) {
    TweenPath& path = MakeTile({0, 0, 0}, Straight(), 3, 1);
    path.UpdatePose();
    // m_SampleNum counts the steps between samples, so 10 steps need 11 points, both ends
    // included. The test did not set it; 10 is its construction value.
    ASSERT_EQ(path.m_SampleNum, 10);
    ASSERT_EQ(path.m_SamplePoints.size(), 11u);
    ASSERT_EQ(path.m_LocalSamplePoints.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path.m_SamplePoints[i], {0, 0, -0.5f + 0.1f * static_cast<float>(i)},
                   kPathTolerance);
    }
    EXPECT_NEAR(path.m_Length, 1.0f, 1e-5f);
    EXPECT_EQ(path.PathLength(), path.m_Length);
    EXPECT_EQ(path.m_EntryEdge, 3);
    EXPECT_EQ(path.m_ExitEdge, 1);
    // A quarter of the way along a path of length 1 that starts at z = -0.5.
    ExpectNear(path.GetPoint(0.25f), {0, 0, -0.25f}, kPathTolerance);
}

// Whatever the quarter turn, sample 0 lies on the side named by the entry edge and the
// last sample on the side named by the exit edge: the numbers follow the curve.
TEST_F(TweenPathTest, EdgesFollowTheCurveThroughEveryQuarterTurn) {
    struct Case {
        float yaw;
        int entry;
        int exit;
    };
    // The edges of the curve, authored from 3 to 2, after each yaw. A quarter turn moves both up
    // one step, with 4 followed by 1.
    const Case cases[] = {{0, 3, 2}, {90, 4, 3}, {180, 1, 4}, {270, 2, 1}, {360, 3, 2}};
    const Vector3 centre{2.5f, 0, 7.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        TweenPath& path = MakeTile(centre, Curve(), 3, 2);
        path.transform().set_eulerAngles({0, c.yaw, 0});
        path.UpdatePose();
        EXPECT_EQ(path.m_EntryEdge, c.entry);
        EXPECT_EQ(path.m_ExitEdge, c.exit);
        // Compares the geometry with the numbers. At yaw 90 the entry edge is 4, direction -x, so
        // the first sample must lie at (2, 0, 7.5), half a unit left of the centre.
        ExpectNear(path.m_SamplePoints.front(),
                   centre + TweenPath::GetEdgeDirection(path.m_EntryEdge) * 0.5f, kPathTolerance);
        ExpectNear(path.m_SamplePoints.back(),
                   centre + TweenPath::GetEdgeDirection(path.m_ExitEdge) * 0.5f, kPathTolerance);
    }
}

// The tile turn swings the tile about its cell centre in steps and then writes the
// target yaw; the path read afterwards must see a whole quarter turn.
TEST_F(TweenPathTest, TileTurnedAboutItsCellCentreRenumbersItsEdges) {
    const Vector3 centre{1.5f, 0, 3.5f};
    TweenPath& path = MakeTile(centre, Straight(), 3, 1);
    platform::Transform& tile = path.transform();
    path.UpdatePose();
    // The edges after each successive quarter turn from the authored 3 and 1. The fifth turn goes
    // past a full circle and must give the same pair as the first.
    const int expected[][2] = {{4, 2}, {1, 3}, {2, 4}, {3, 1}, {4, 2}};
    for (const auto& edges : expected) {
        const float start = tile.eulerAngles().y;
        for (int step = 0; step < 8; ++step) {
            // Eight steps of 12 degrees make 96, so the swing ends 6 degrees beyond the quarter
            // turn.
            tile.RotateAround(centre, Vector3::up(), 12.0f);
        }
        // Writes the exact target yaw over the overshoot. Without this the yaw would lie between
        // quarter turns, where the authored edges are used instead of the turned ones.
        tile.set_eulerAngles({0, start + 90.0f, 0});
        path.UpdatePose();
        SCOPED_TRACE(start);
        EXPECT_EQ(path.m_EntryEdge, edges[0]);
        EXPECT_EQ(path.m_ExitEdge, edges[1]);
        EXPECT_NEAR(path.m_Length, 1.0f, 1e-4f);
    }
}

TEST_F(TweenPathTest, RaisedPathLiesOnTheGroundWithItsHorizontalLength) {
    // Authored above the tile, on a tile that an elevator has lifted by one unit.
    TweenPath& path = MakeTile({0.5f, 1.0f, 0.5f}, {{0, 0.3f, -0.5f}, {0, 0.6f, 0.5f}}, 3, 1);
    path.UpdatePose();
    for (const Vector3& sample : path.m_SamplePoints) {
        EXPECT_EQ(sample.y, 0.0f);
    }
    EXPECT_NEAR(path.m_Length, 1.0f, 1e-5f);
    ExpectNear(path.m_SamplePoints.front(), {0.5f, 0, 0}, kPathTolerance);
}

TEST_F(TweenPathTest, WorldSamplesUseTheWholeParentChain) {
    platform::GameObject* level = platform::GameObject::Create("Level");
    level->transform().set_position({0, 0, 7});
    level->transform().set_localScale({2, 2, 2});
    TweenPath& path = MakeTile({0, 0, 0}, Straight(), 3, 1);
    path.transform().SetParent(&level->transform(), false);
    // With the parent at z = 7 and a scale of 2, the tile centre lands at (0.5, 0, 7.5). The half
    // unit to either end becomes a whole one, giving z = 6.5 and 8.5 and a length of 2.
    path.transform().set_localPosition({0.25f, 0, 0.25f});
    path.UpdatePose();
    EXPECT_NEAR(path.m_Length, 2.0f, 1e-5f);
    ExpectNear(path.m_SamplePoints.front(), {0.5f, 0, 6.5f}, kPathTolerance);
    ExpectNear(path.m_SamplePoints.back(), {0.5f, 0, 8.5f}, kPathTolerance);
}

TEST_F(TweenPathTest, LocalSamplesAreKeptUntilThePathIsEnabledAgain) {
    TweenPath& path = MakeTile({0, 0, 0}, Straight(), 3, 1);
    path.UpdatePose();
    // Moving the tile moves the world samples on the next UpdatePose...
    path.transform().set_position({0, 0, 5});
    path.UpdatePose();
    ExpectNear(path.m_SamplePoints.front(), {0, 0, 4.5f}, kPathTolerance);

    // ...but the curve itself is sampled once per enabling.
    path.m_LocalPoints = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    path.UpdatePose();
    ExpectNear(path.m_SamplePoints.front(), {0, 0, 4.5f}, kPathTolerance);
    path.gameObject().SetActive(false);
    path.gameObject().SetActive(true);
    // Enabling empties both lists instead of sampling again, so they hold nothing to read until
    // the next UpdatePose.
    EXPECT_TRUE(path.m_LocalSamplePoints.empty());
    EXPECT_TRUE(path.m_SamplePoints.empty());
    path.UpdatePose();
    // The new curve starts at x = -0.5, and the tile still stands at z = 5.
    ExpectNear(path.m_SamplePoints.front(), {-0.5f, 0, 5}, kPathTolerance);

    // A different sample count is taken up at once.
    path.m_SampleNum = 4;
    // The changed count makes the path sample its curve again without being switched off and on; 4
    // steps give 5 points.
    path.UpdatePose();
    EXPECT_EQ(path.m_SamplePoints.size(), 5u);
    EXPECT_NEAR(path.m_Length, 1.0f, 1e-5f);
}

class TweenPathSettingsTest : public TweenPathTest {
  protected:
    // Descriptions name their components by type, so the game's types must be registered before
    // Build creates an object from one.
    void SetUp() override { RegisterGameComponents(platform::ComponentRegistry::Get()); }

    // Builds an object from JSON and returns its path. The argument is the inside of the
    // components array: one component object, or several separated by commas. The result is null
    // if no object was made or it has no TweenPath, so callers check it before use.
    TweenPath* Build(const char* components) {
        const platform::Json description = platform::Json::parse(
            std::string(R"({"name": "Road_Curve", "components": [)") + components + "]}");
        // The second argument is the name under which problems with the description are reported;
        // the test of bad settings looks for it in the log.
        platform::GameObject* object =
            platform::InstantiateDescription(description, "Prefabs/Test/Road", nullptr);
        return object != nullptr ? object->GetComponent<TweenPath>() : nullptr;
    }
};

TEST_F(TweenPathSettingsTest, TemplateSettingsFillThePath) {
    TweenPath* path = Build(R"({"type": "TweenPath",
        "localPoints": [[0, 0, -0.5], [0.05, 0, -0.15], [0.15, 0, -0.05], [0.5, 0, 0]],
        "localEntryEdge": 3, "localExitEdge": 2, "sampleNum": 6, "pointCount": 4,
        "visiablePath": true})");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_LocalPoints.size(), 4u);
    EXPECT_EQ(path->m_LocalEntryEdge, 3);
    EXPECT_EQ(path->m_LocalExitEdge, 2);
    EXPECT_EQ(path->m_SampleNum, 6);
    EXPECT_EQ(path->m_PointCount, 4);
    EXPECT_TRUE(path->m_VisiablePath);
    path->UpdatePose();
    // Six steps from the description instead of the usual ten, hence seven samples.
    EXPECT_EQ(path->m_SamplePoints.size(), 7u);
    ExpectNear(path->m_SamplePoints.back(), {0.5f, 0, 0}, kPathTolerance);
}

TEST_F(TweenPathSettingsTest, BadSettingsAreReportedAndKeptSafe) {
    // Must exist before Build, since the warnings are logged while the description is read.
    testing_support::LogCapture log;
    // Three settings are wrong: a point with two numbers, an edge beyond 4 and a sample count of
    // 0. The entry edge is good and must not be mentioned in the warnings.
    TweenPath* path = Build(R"({"type": "TweenPath",
        "localPoints": [[0, 0, -0.5], [0, 0]], "localEntryEdge": 3, "localExitEdge": 7,
        "sampleNum": 0})");
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Prefabs/Test/Road"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"localPoints\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"localExitEdge\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"sampleNum\""));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "\"localEntryEdge\""));
    // The count of 0 is raised to 1, the smallest that still gives a first and a last sample.
    EXPECT_EQ(path->m_SampleNum, 1);
    // No curve: the path collapses onto the tile and joins nothing through edge 7.
    path->UpdatePose();
    EXPECT_EQ(path->m_SamplePoints.size(), 2u);
    EXPECT_EQ(path->m_Length, 0.0f);
    // The edge was reported but not replaced, so 7 is still there after posing.
    EXPECT_EQ(path->m_ExitEdge, 7);
}

}  // namespace
}  // namespace qt
