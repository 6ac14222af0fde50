/*
 * Plays road levels that hold stars and checks where each star lies, when it is counted and what a
 * restart does to it. The first test only assembles a level and inspects its props; the others
 * enter a level, let simulated time run until a condition holds, and then read the star count.
 * That count is held in the player state during play and also stands in the player info once the
 * level panel shows. The fixture's helpers read the running level through GameApp, so they need a
 * level to have been entered first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/actors/props.h"
#include "game/app/game_app.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/level_file.h"
#include "game/world/level_importer.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "testing/log_capture.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Json;
using platform::Vector3;
using qt::GameApp;

// Three plain lines with the road straight up the middle.
const char* const kNextBoard = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

class StarLevelTest : public LevelWorldTest {
  protected:
    // Dereferences the active level without a check, so it may be called only once a level is
    // active.
    static qt::GameLevel& Active() { return *GameApp::GameScene().m_ActiveLevel; }
    static int Stars() { return GameApp::PlayerState().m_Star; }
    static bool PanelShown() { return dynamic_cast<qt::LevelPanelState*>(SceneInner()) != nullptr; }
    // Where the star of the level-local cell lies: its tile's spawn point.
    static Vector3 SpawnPoint(int column, int line) {
        const Vector3 cell(static_cast<float>(column) + 0.5f, 0.0f,
                           static_cast<float>(Active().m_BeginLine + line) + 0.5f);
        return GameApp::GridSystem().GetGrid(cell)->m_SpawnPoint->position();
    }
    // Taps the level-local cells in order, a little apart.
    void Solve(const std::vector<std::pair<int, int>>& taps) {
        for (const auto& [column, line] : taps) {
            TapCell(column, Active().m_BeginLine + line);
            Seconds(0.1f);
        }
    }
    // Asks done before each 0.1 s step and once more at the end, so a condition met by the last
    // step still counts. If it already holds, no time passes; seconds is only an upper bound.
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds && !done(); waited += 0.1f) {
            Seconds(0.1f);
        }
        return done();
    }
};

TEST_F(StarLevelTest, AStarOnALoweredLiftStartsLowered) {
    UseLevelFiles({R"({
        "lines": ["S0 . S0 . P", "S0 . S0 . P", "S0 . S0 . P"],
        "lifts": [{"at": [0, 1], "groupID": 0}],
        "switches": [{"at": [0, 2], "groupID": 0}],
        "stars": [[0, 1], [0, 0]]
    })"});
    qt::GameLevel& level = Assemble(1);
    ASSERT_EQ(level.m_Props.size(), 2u);
    // Relies on m_Props keeping the order of the "stars" list: the first star is at [0, 1], where
    // the lift is, the second at [0, 0] on plain road.
    const struct {
        qt::Props& star;
        bool lowered;
    } cases[] = {{*level.m_Props[0], true}, {*level.m_Props[1], false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowered ? "on the lift" : "on a plain road");
        // Comparing the test with the flag checks both ways at once; the small margin keeps
        // rounding in a raised star's height from reading as lowered.
        EXPECT_EQ(c.star.transform().position().y < -0.01f, c.lowered);
        EXPECT_EQ(c.star.GetBBValue<qt::BBValue_Int>(qt::BBKey::RoadState).value,
                  static_cast<int>(c.lowered ? qt::RoadState::ElevatorFall
                                             : qt::RoadState::ElevatorRise));
    }
}

TEST_F(StarLevelTest, ThePlayersCarCollectsEveryStarOfLevelOneAndARestartBringsThemBack) {
    std::ofstream(LevelPath(2)) << kNextBoard;
    std::ofstream(LevelPath(3)) << kNextBoard;
    UseLevels({qt::LevelSceneBuilder(1), qt::LevelSceneBuilder(2, levels_.path()),
               qt::LevelSceneBuilder(3, levels_.path())});
    EnterAndPlay(1);
    // Used again after Restart, so the test needs the restart to keep the same level and props
    // instead of building new ones.
    const auto& props = Active().m_Props;
    ASSERT_EQ(props.size(), 3u);
    // In the order of the props: star i must lie on the spawn point of cells[i].
    const std::vector<std::pair<int, int>> cells = {{2, 1}, {2, 2}, {2, 3}};
    for (std::size_t i = 0; i < props.size(); ++i) {
        const Vector3 spot = SpawnPoint(cells[i].first, cells[i].second);
        EXPECT_NEAR((props[i]->transform().position() - spot).magnitude(), 0.0f, 1e-5f) << i;
    }

    const std::vector<std::pair<int, int>> solution = {{2, 3}, {2, 1}};
    Solve(solution);
    // Stops at the first star, so the restart comes with one star taken and the others still to
    // come.
    ASSERT_TRUE(WaitFor([] { return Stars() == 1; }, 10.0f));
    EXPECT_FALSE(props[0]->gameObject().activeSelf());
    // The first star taken is the one whose tile was turned under it: it turned with the
    // tile and still lay on the road.
    GameApp::GameScene().Restart();
    EXPECT_EQ(Stars(), 0);
    Frame();
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_TRUE(props[i]->gameObject().activeSelf()) << i;
        const Vector3 spot = SpawnPoint(cells[i].first, cells[i].second);
        EXPECT_NEAR((props[i]->transform().position() - spot).magnitude(), 0.0f, 1e-5f) << i;
    }

    // The same taps must solve the level again, which also shows that the restart turned the
    // tapped tiles back.
    Solve(solution);
    ASSERT_TRUE(WaitFor(PanelShown, 30.0f));
    EXPECT_EQ(Stars(), 3);  // each once
    // The list counts from zero, so entry 0 belongs to level 1.
    EXPECT_EQ(GameApp::PlayerInfo().m_LevelInfo[0].m_StarNum, 3);
}

TEST_F(StarLevelTest, AnotherCarCrushesAStarWithoutCountingIt) {
    // The other car drives up column 0 over the star; the player's up the middle.
    UseLevelFiles({R"({
        "lines": ["S0 . S0 . P", "S0 . S0 . P", "S0 . S0 . P", "S0 . S0 . P"],
        "cars": [{"at": [0, 0], "facing": "+z"}],
        "stars": [[0, 2]]
    })",
                   kNextBoard, kNextBoard});
    EnterAndPlay(1);
    ASSERT_EQ(Active().m_Props.size(), 1u);
    qt::Props& star = *Active().m_Props[0];
    // Read before the car arrives, since being hit moves the star.
    const Vector3 spot = star.transform().position();
    ASSERT_TRUE(WaitFor([&star] { return !star.gameObject().activeSelf(); }, 8.0f));
    // Knocked a cell along the car's way before it dissolved.
    EXPECT_NEAR(star.transform().position().z - spot.z, 1.0f, 0.05f);
    // The car faces +z, so the push leaves x as it was.
    EXPECT_NEAR(star.transform().position().x, spot.x, 0.05f);
    ASSERT_TRUE(WaitFor(PanelShown, 20.0f));
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(GameApp::PlayerInfo().m_LevelInfo[0].m_StarNum, 0);
}

}  // namespace
