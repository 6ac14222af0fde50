/*
 * Plays levels through simulated taps and frames and checks which taps turn a road tile, when a
 * level counts as ended, and what restarting, finishing and leaving levels change. GameSceneTest
 * enters level 1 on three small boards before each test, while tests on LevelEndTest load their
 * levels and enter one themselves before they use its helpers. Scene, grid, player state and
 * player record are shared through GameApp, so what one case changes the next one sees unless the
 * level is restarted or entered again. One cell is one world unit, with columns along x and lines
 * along z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/actors/road.h"
#include "game/actors/vehicle_list.h"
#include "game/behaviour/road_state.h"
#include "game/progress/player_state.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_loader.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/settings_store.h"

namespace {

using level_testing::LevelWorldTest;
using platform::GameObject;
using platform::Vector3;
using qt::BBKey;
using qt::GameApp;
using qt::GameScene;

// The player starts on the middle of the first line and stands: the tile ahead
// is turned across the road. Another car stands on (1, 2) at a dead end.
const char* const kTouchBoard = R"({
    "lines": ["P . S0 . .", ". S1 S1 S1 .", ". S0 S0 . .", ". . S0 . ."],
    "cars": [{"at": [1, 2], "facing": "+z"}]
})";
// Three straight tiles up the middle make an open road from the first line to the last, with no
// other car and nothing to turn.
const char* const kNextBoard = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"]})";

// Angles read back from an unturned tile can come out just under 360, so values within 0.01 of it
// count as 0; otherwise equal poses could compare as 0 against 360.
float Yaw(const qt::Actor& actor) {
    const float yaw = actor.transform().eulerAngles().y;
    return std::fabs(yaw - 360.0f) < 0.01f ? 0.0f : yaw;
}

class GameSceneTest : public LevelWorldTest {
  protected:
    // The boards must be in place before level 1 is entered.
    void SetUp() override {
        LevelWorldTest::SetUp();
        UseLevelFiles({kTouchBoard, kNextBoard, kNextBoard});
        EnterAndPlay(1);
    }

    static GameScene& Scene() { return GameApp::GameScene(); }
    static qt::GridSystem& Grid() { return GameApp::GridSystem(); }
    // Looks the tile up by its cell's centre, so (3, 1) asks for (3.5, 0, 1.5) and rounding cannot
    // tip it into a neighbour. The result is dereferenced, so the cell must hold a road tile.
    static qt::Road& RoadAt(int column, int line) {
        return *Grid().GetRoad(
            {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.5f});
    }
    static qt::Vehicle& OtherCar() { return *Scene().m_ActiveLevel->m_Vehicles.at(0); }
    static qt::Player& Player() { return *Scene().m_Player; }

    // Whether a tap on the cell turns its tile a quarter turn.
    bool TapTurns(int column, int line) {
        qt::Road& road = RoadAt(column, line);
        const float before = Yaw(road);
        TapCell(column, line);
        // The yaw is read only after the quarter turn has had a second to finish.
        Seconds(1.0f);
        // Adding 360 before fmod keeps the difference positive across the wrap: from 270 to 0
        // gives 0 - 270 + 360 = 90. A quarter turn the other way gives 270 and does not count.
        const float turned = std::fmod(Yaw(road) - before + 360.0f, 360.0f);
        return std::fabs(turned - 90.0f) < 0.5f;
    }

    // A box on the ray of a tap on the cell, between the camera and the tile.
    GameObject& BlockTheRay(int column, int line, float metresInFront, int layer) {
        platform::Camera* camera = platform::Camera::main();
        const Vector3 centre(static_cast<float>(column) + 0.5f, 0.0f,
                             static_cast<float>(line) + 0.5f);
        const Vector3 screen = camera->WorldToScreenPoint(centre);
        const platform::Ray ray = camera->ScreenPointToRay(screen);
        const float toTile = (centre - ray.origin).magnitude();
        GameObject* blocker = GameObject::Create("Blocker");
        blocker->set_layer(layer);
        // The distance is measured back from the tile along the ray: with the tile 10 m away, 1.0
        // puts the box's centre at 9 m.
        blocker->transform().set_position(ray.GetPoint(toTile - metresInFront));
        // Even the diagonal of the box, about 0.087, is shorter than the 0.1 step between the
        // boxes of the eight-hit test, so neighbours on the ray do not overlap.
        blocker->AddComponent<platform::BoxCollider>().set_size({0.05f, 0.05f, 0.05f});
        // The caller destroys the box; left standing, it would take part in the next case's tap.
        return *blocker;
    }
};

TEST_F(GameSceneTest, ATapTurnsAFreeTileAtRoadLevelOnly) {
    struct Case {
        const char* what;
        int column;
        int line;
        std::function<void()> arrange;
        bool turns;
    };
    const Case cases[] = {
        {"a free tile", 3, 1, [] {}, true},
        {"the tile under the player's car", 2, 0, [] {}, false},
        {"the tile under another car", 1, 2, [] {}, false},
        {"a tile with a car in its counting volume", 3, 1,
         [] {
             // Enters the car in the tile's list directly, without driving it there from (1, 2).
             RoadAt(3, 1)
                 .GetBBValue<qt::BBValue_Object>(BBKey::RoadOnVehicles)
                 .GetOrCreate<qt::VehicleList>()
                 .emplace_back(&OtherCar());
         },
         false},
        {"a tile another car is driving on", 2, 2,
         [] { OtherCar().GetPathInfo(BBKey::CurrentPathInfo)->m_GridIndex = 202; }, false},
        {"a tile the player's car is driving on", 2, 3,
         [] { Player().GetPathInfo(BBKey::CurrentPathInfo)->m_GridIndex = 302; }, false},
        {"a tile below road level", 2, 3,
         [] {
             RoadAt(2, 3).GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value =
                 static_cast<int>(qt::RoadState::ElevatorFall);
         },
         false},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so the restart first puts back what the last one turned or
        // set. The arrangement comes after it, or the restart could undo it.
        Scene().Restart();
        Frame();
        c.arrange();
        EXPECT_EQ(TapTurns(c.column, c.line), c.turns) << c.what;
    }
}

TEST_F(GameSceneTest, ATapOnACarTouchesTheCarAndNotTheTileUnderIt) {
    qt::Vehicle& car = OtherCar();
    const float tileYaw = Yaw(RoadAt(1, 2));
    // Aims 0.2 above the car's origin, to meet its body rather than the road.
    const Vector3 top = car.transform().position() + Vector3(0.0f, 0.2f, 0.0f);
    TapWorld(top);
    EXPECT_TRUE(Key(car, BBKey::Stop));
    // Waits as long as TapTurns does, so a turn set off by the tap would show in the yaw.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Yaw(RoadAt(1, 2)), tileYaw);
    // The second tap lets it go again.
    TapWorld(car.transform().position() + Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_FALSE(Key(car, BBKey::Stop));
}

TEST_F(GameSceneTest, PickUpAndInterfaceLayersAreLeftOutOfTheTouchRay) {
    struct Case {
        const char* layer;
        bool turns;
    };
    const Case cases[] = {{"Default", false}, {"Vehicle", false}, {"Props", true}, {"UI", true}};
    for (const Case& c : cases) {
        Scene().Restart();
        Frame();
        // A car in front of the tile takes the tap unless its layer is left out.
        GameObject& blocker = BlockTheRay(3, 1, 1.0f, platform::LayerMask::NameToLayer(c.layer));
        // The Vehicle component is what makes the box take the tap: the bare boxes of the
        // eight-hit test let the tile behind them turn.
        blocker.AddComponent<qt::Vehicle>();
        EXPECT_EQ(TapTurns(3, 1), c.turns) << c.layer;
        platform::DestroyImmediate(&blocker);
    }
}

TEST_F(GameSceneTest, OnlyTheFirstEightHitsOfTheRayAreLookedAt) {
    // The ray meets the tile's counting volume first and its tap collider second.
    struct Case {
        int blockers;
        bool turns;
    };
    // With 6 boxes the counting volume is hit 7 and the tap collider hit 8, which is still looked
    // at. With 7 boxes the tap collider becomes hit 9 and the tap is lost.
    for (const Case c : {Case{6, true}, Case{7, false}}) {
        Scene().Restart();
        Frame();
        std::vector<GameObject*> blockers;
        for (int i = 0; i < c.blockers; ++i) {
            // The boxes stand 1.0 m, 1.1 m, 1.2 m and so on in front of the tile, so the ray meets
            // them all before it.
            blockers.push_back(&BlockTheRay(3, 1, 1.0f + 0.1f * static_cast<float>(i), 0));
        }
        EXPECT_EQ(TapTurns(3, 1), c.turns) << c.blockers << " colliders in front";
        for (GameObject* blocker : blockers) {
            platform::DestroyImmediate(blocker);
        }
    }
}

TEST_F(GameSceneTest, TheLevelEndsOnlyStrictlyBeyondItsLastLineAndNotBraking) {
    const qt::GameLevel& level = *Scene().m_ActiveLevel;
    const float end = static_cast<float>(level.m_EndLine + 1);
    struct Case {
        float rearZ;
        bool braking;
        bool ends;
    };
    const Case cases[] = {
        {end - 0.5f, false, false},
        {end, false, false},
        {end + 0.001f, false, true},
        {end + 0.5f, true, false},
    };
    qt::Player& player = Player();
    // The cases give the place of the car's rear, while the transform holds its centre, half a
    // length further along z.
    const float halfLength = player.GetLength() * 0.5f;
    for (const Case& c : cases) {
        player.transform().set_position({2.5f, 0.0f, c.rearZ + halfLength});
        player.GetBBValue<qt::BBValue_Bool>(BBKey::Break).value = c.braking;
        // No frame runs after the changes, so the answer comes from the pose and brake just set.
        EXPECT_EQ(Scene().IsLevelEnd(), c.ends) << c.rearZ << (c.braking ? " braking" : "");
    }
    qt::GameLevel* active = Scene().m_ActiveLevel;
    Scene().m_ActiveLevel = nullptr;
    // The last case left the car beyond the end with the brake on. Releasing it leaves the missing
    // level as the only reason for false.
    player.GetBBValue<qt::BBValue_Bool>(BBKey::Break).value = false;
    EXPECT_FALSE(Scene().IsLevelEnd());
    Scene().m_ActiveLevel = active;
}

TEST_F(GameSceneTest, OnlyTheNextLevelsStartHoldsThePlayersCar) {
    const GameObject& begin = Scene().m_LevelBegin->gameObject();
    const GameObject& end = Scene().m_LevelEnd->gameObject();
    // Comparing addresses shows that the scene holds the very markers of levels 1 and 2.
    EXPECT_EQ(&begin, &Scene().GetLevel(1)->m_PlayerBegin->gameObject());
    EXPECT_EQ(&end, &Scene().GetLevel(2)->m_PlayerBegin->gameObject());
    EXPECT_FALSE(begin.GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_TRUE(end.GetComponent<platform::BoxCollider>()->enabled());
    // The car starts on the start marker's cell, its head on the tile's far side.
    EXPECT_NEAR(Player().transform().position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(Player().transform().position().z + Player().GetLength() * 0.5f, 1.0f, 1e-4f);
}

TEST_F(GameSceneTest, RestartBringsThePlayerBackFacingAlongTheRoad) {
    qt::Player& player = Player();
    player.transform().set_position({3.2f, 0.0f, 2.7f});
    // Facing +x makes the forward z 0, so the check for 1 below can pass only if the restart turns
    // the car back.
    player.transform().set_rotation(platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    GameApp::PlayerState().m_Star = 2;
    GameApp::PlayerState().m_Crash = true;
    Scene().Restart();
    EXPECT_NEAR(player.transform().position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(player.transform().position().z + player.GetLength() * 0.5f, 1.0f, 1e-4f);
    EXPECT_NEAR(player.transform().forward().z, 1.0f, 1e-4f);
    EXPECT_EQ(player.GetCurrentExitEdge(), 1);
    EXPECT_EQ(GameApp::PlayerState().m_Star, 0);
    EXPECT_FALSE(GameApp::PlayerState().m_Crash);
}

// Has no set-up of its own beyond the base class, so a test must load levels and enter one before
// it calls DriveOverTheEnd, which needs a player and an active level.
class LevelEndTest : public LevelWorldTest {
  protected:
    // Puts the player's car just past the active level's last line.
    void DriveOverTheEnd() {
        qt::Player& player = *GameApp::GameScene().m_Player;
        const int end = GameApp::GameScene().m_ActiveLevel->m_EndLine;
        player.transform().set_position({2.5f, 0.0f, static_cast<float>(end) + 1.5f});
        player.UpdatePose();
        Frame();
    }
    // The cast gives null for another state and for no inner state alike, so both read as not
    // shown.
    static bool PanelShown() { return dynamic_cast<qt::LevelPanelState*>(SceneInner()) != nullptr; }
};

TEST_F(LevelEndTest, FinishingALevelRecordsTheBestStarsUnlocksTheNextAndSaves) {
    UseLevelFiles({kNextBoard, kNextBoard, kNextBoard});
    struct Case {
        int before;
        int run;
        int kept;
    };
    // A better run replaces the record (1 becomes 3), and a worse one leaves it (3 stays 3 after a
    // run of 1).
    for (const Case c : {Case{1, 3, 3}, Case{3, 1, 3}}) {
        qt::PlayerInfo& info = GameApp::PlayerInfo();
        info.m_LevelInfo[0].m_StarNum = c.before;
        // The first case unlocks level 2, so it is locked again for the second one to prove
        // anything. Records count from 0: entry 1 is level 2.
        info.m_LevelInfo[1].m_Locked = true;
        info.UpdateStarCount();
        EnterAndPlay(1);
        GameApp::PlayerState().m_Star = c.run;
        DriveOverTheEnd();
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(info.m_LevelInfo[0].m_StarNum, c.kept);
        // The total equals this level's stars only because the other levels have none.
        EXPECT_EQ(info.m_StarCount, c.kept);
        EXPECT_FALSE(info.m_LevelInfo[1].m_Locked);
        platform::SettingsStore& store = backend().settings();
        // The fallback of -1 is no possible stored result here, so a key that was not written
        // fails the check.
        EXPECT_EQ(store.GetInt("l0_start", -1), c.kept);
        EXPECT_EQ(store.GetInt("l1_lock", -1), 0);
        GameApp::GameStateMachine().ChangeState(
            qt::SingletonProvider<qt::LevelSelectState>::Instance());
    }
}

TEST_F(LevelEndTest, FinishingTheLastLevelUnlocksNothingFurther) {
    // Only the last builder gets a board; the others stay default-made, as no level but 24 is
    // entered.
    std::vector<platform::SceneBuilder> builders(qt::GameDefine::LevelNum);
    std::ofstream(LevelPath(24)) << kNextBoard;
    builders.back() = qt::LevelSceneBuilder(24, levels_.path());
    UseLevels(builders);
    qt::PlayerInfo& info = GameApp::PlayerInfo();
    for (auto& record : info.m_LevelInfo) {
        record.m_StarNum = 3;
    }
    info.UpdateStarCount();
    GameApp::instance->level = 24;
    EnterAndPlay(24);
    DriveOverTheEnd();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(info.m_LevelInfo[23].m_StarNum, 3);
}

TEST_F(LevelEndTest, LeavingTheLevelsDropsThePlayersCarAndTheGrid) {
    UseLevelFiles({kNextBoard, kNextBoard, kNextBoard});
    EnterAndPlay(1);
    GameScene& scene = GameApp::GameScene();
    // A second reference is needed because the scene clears its own; this one tells whether the
    // car object itself is gone.
    platform::Ref<qt::Player> player = scene.m_Player;
    ASSERT_TRUE(player);
    scene.RemoveAndUnloadLevel(7);  // not loaded: nothing happens
    EXPECT_EQ(scene.m_Levels.size(), 3u);
    scene.Destory();
    EXPECT_FALSE(scene.m_Player);
    EXPECT_EQ(scene.m_ActiveLevel, nullptr);
    EXPECT_FALSE(scene.m_LevelBegin);
    EXPECT_FALSE(scene.m_LevelEnd);
    EXPECT_TRUE(scene.m_Levels.empty());
    EXPECT_EQ(GameApp::GridSystem().m_CurrentLine, -1);
    // The scene's fields are cleared at once, but the car is checked only after a frame has
    // carried out its removal.
    Frame();
    EXPECT_FALSE(player);
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(platform::SceneManager::GetSceneByBuildIndex(level), nullptr) << level;
    }
}

// The shipped levels, played through as a player would: a few taps each, the
// car driving from one level into the next.
class ShippedLevelsTest : public LevelEndTest {};

TEST_F(ShippedLevelsTest, EachLevelIsSolvedWithAFewTapsAndLeadsIntoTheNext) {
    // The car leaves a level only into the next one: a plain fourth board follows.
    std::ofstream(LevelPath(4)) << kNextBoard;
    UseLevels({qt::LevelSceneBuilder(1), qt::LevelSceneBuilder(2), qt::LevelSceneBuilder(3),
               qt::LevelSceneBuilder(4, levels_.path())});
    // Taps by level-local cell, far tiles first so the car never meets a wrong turn.
    const std::vector<std::vector<std::pair<int, int>>> solutions = {
        {{2, 3}, {2, 1}},
        {{2, 2}, {2, 1}},
        {{2, 2}, {1, 2}, {1, 3}, {2, 1}},
    };
    EnterAndPlay(1);
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        ASSERT_EQ(GameApp::GameScene().m_ActiveLevel->m_LevelIndex, level);
        const int begin = GameApp::GameScene().m_ActiveLevel->m_BeginLine;
        for (const auto& [column, line] : solutions[i]) {
            TapCell(column, begin + line);
            Seconds(0.1f);
        }
        // Allows up to 30 simulated seconds and stops early once the panel shows, so an unsolved
        // level fails instead of looping on.
        for (int second = 0; second < 30 && !PanelShown(); ++second) {
            Seconds(1.0f);
        }
        ASSERT_TRUE(PanelShown()) << "level " << level;
        EXPECT_FALSE(GameApp::PlayerState().m_Crash) << "level " << level;
        EXPECT_FALSE(GameApp::PlayerInfo().m_LevelInfo[i + 1].m_Locked);
        GameApp::ChangeSceneState(qt::SingletonProvider<qt::NextLevelState>::Instance());
        Seconds(1.5f);
        // After the third level the car is on the plain fourth board, which has no solution to
        // play.
        if (i + 1 < solutions.size()) {
            ASSERT_TRUE(IsPlaying());
        }
    }
}

}  // namespace
