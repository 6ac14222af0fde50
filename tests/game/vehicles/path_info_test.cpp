/*
 * Checks the small record that names a path, the edge by which it is left and its grid index.
 * Validity depends on the path being present and alive, and the direction of travel is worked out
 * by comparing the record's exit edge with the path's current edges. The edges belong to the path
 * and change when its tile turns and UpdatePose runs, so the tests pose a path before asking.
 */
#include "game/vehicles/path_info.h"

#include <gtest/gtest.h>

#include "game/vehicles/tween_path.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "testing/engine_fixture.h"

namespace qt {
namespace {

class PathInfoTest : public testing_support::EngineTest {
  protected:
    // A tile path from the back side (3) to the front side (1).
    TweenPath& MakePath() {
        TweenPath& path = platform::GameObject::Create("Road")->AddComponent<TweenPath>();
        const platform::Vector3 points[] = {{0, 0, -0.5f}, {0, 0, 0.5f}};
        path.SetLocalPath(points, TweenPath::EdgeBack, TweenPath::EdgeFront);
        // Works out the path's current edges from the authored ones; the tests read m_EntryEdge
        // and m_ExitEdge straight afterwards.
        path.UpdatePose();
        return path;
    }
};

TEST_F(PathInfoTest, StartsEmptyAndClearKeepsTheExitEdge) {
    PathInfo info;
    EXPECT_EQ(info.m_ExitEdge, 0);
    EXPECT_EQ(info.m_GridIndex, -1);
    EXPECT_FALSE(info.IsValid());
    EXPECT_FALSE(info.IsInverse());

    // A value other than the initial 0, so that the check after Clear can tell a kept edge from a
    // reset one.
    info.m_ExitEdge = 3;
    info.m_TweenPath = &MakePath();
    info.m_GridIndex = 702;
    EXPECT_TRUE(info.IsValid());
    info.Clear();
    EXPECT_FALSE(info.IsValid());
    EXPECT_EQ(info.m_GridIndex, -1);
    EXPECT_EQ(info.m_ExitEdge, 3);
}

TEST_F(PathInfoTest, InverseWhenLeavingThroughThePathsEntrySide) {
    TweenPath& path = MakePath();
    PathInfo info;
    info.m_TweenPath = &path;
    info.m_ExitEdge = path.m_ExitEdge;
    EXPECT_FALSE(info.IsInverse());
    info.m_ExitEdge = path.m_EntryEdge;
    EXPECT_TRUE(info.IsInverse());

    // The answer follows the path's current edges: after a half turn the same exit edge
    // is the path's own exit side.
    path.transform().set_eulerAngles({0, 180, 0});
    // The half turn swaps the path's edges from 3 and 1 to 1 and 3. The record still says 3, which
    // was the entry side and is now the exit side.
    path.UpdatePose();
    EXPECT_FALSE(info.IsInverse());
}

TEST_F(PathInfoTest, CopyTakesAllFieldsAndIgnoresAnAbsentRecord) {
    TweenPath& path = MakePath();
    PathInfo source;
    source.m_ExitEdge = 1;
    source.m_TweenPath = &path;
    source.m_GridIndex = 405;

    PathInfo target;
    target.Copy(source);
    EXPECT_EQ(target.m_ExitEdge, 1);
    EXPECT_EQ(target.m_TweenPath.get(), &path);
    EXPECT_EQ(target.m_GridIndex, 405);

    // A null source leaves the earlier copy whole instead of clearing it.
    target.Copy(nullptr);
    EXPECT_EQ(target.m_GridIndex, 405);
    EXPECT_TRUE(target.IsValid());
}

TEST_F(PathInfoTest, DestroyedPathCountsAsAbsent) {
    TweenPath& path = MakePath();
    PathInfo info;
    info.m_TweenPath = &path;
    // With a living path this edge would make the record inverse, so the false below comes from
    // the path being gone.
    info.m_ExitEdge = TweenPath::EdgeBack;
    info.m_GridIndex = 0;
    platform::DestroyImmediate(&path.gameObject());
    EXPECT_FALSE(info.IsValid());
    EXPECT_FALSE(info.IsInverse());
}

}  // namespace
}  // namespace qt
