/*
 * Checks how a level is put together from its loaded scene and how it is put back afterwards.
 * Assembling a level gives it the lines after those already taken in the grid, gathers its active
 * actors, moves them forward to its first line and enters tiles and pick-ups in the grid. The
 * tests set up the scenes first, assemble levels in a chosen order, and then read the level's
 * records and the shared grid, so the order of loading decides the numbers they expect. The last
 * tests check how parts of an actor are recognised by their names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "game/world/apart_helper.h"
#include "game/world/board/grid_system.h"
#include "game/world/level_world.h"
#include "game/world/ornament.h"
#include "game/world/player_begin.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "testing/engine_fixture.h"
#include "testing/near.h"

namespace {

using testing_support::ExpectNear;

using level_testing::LevelWorldTest;
using level_testing::Placed;
using level_testing::RootsOf;
using platform::GameObject;
using platform::Json;
using platform::Quaternion;
using platform::Vector3;
using qt::GameApp;
using qt::GameLevel;
using qt::LevelTemplates;

// Gives a board of the wanted length with one straight tile in column 2 of each line, so that the
// number of tiles lines equals the number of lines the level takes.
std::string StraightBoard(int lines) {
    std::string text = R"({"lines": [)";
    for (int line = 0; line < lines; ++line) {
        text += line == 0 ? "" : ", ";
        text += R"("P . S0 . .")";
    }
    return text + "]}";
}

// The place is free rather than a cell's middle, so a test can put a star off centre on a tile or
// on no tile.
Json Star(float x, float z) {
    return Json{{"name", "Star"},
                {"layer", "Props"},
                {"position", {x, 0.0f, z}},
                {"components", Json::array({Json{{"type", "Props"}}})}};
}

// A quaternion and its negative stand for the same rotation, so the dot product may be 1 or -1 and
// its absolute value is compared.
void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-4f) << what;
}

class GameLevelTest : public LevelWorldTest {
  protected:
    // Lines 0..6 (its farthest tile at local z 6.5), lines of 3, and a board
    // without road tiles, only a start marker.
    void UseThreeBoards() {
        std::ofstream(LevelPath(1)) << StraightBoard(7);
        std::ofstream(LevelPath(2)) << StraightBoard(3);
        // The third level comes straight from scene roots and needs no file. Level numbers start
        // at 1 and follow the order of this list.
        UseLevels({qt::LevelSceneBuilder(1, levels_.path()),
                   qt::LevelSceneBuilder(2, levels_.path()),
                   RootsOf({Placed(LevelTemplates::PlayerBegin, 2.5f, 0.5f)})});
    }
    // Drops every level and clears the grid, as leaving the levels does.
    void LeaveLevels() {
        GameApp::GameScene().Destory();
        // Lets the dropped objects go before the next order is assembled.
        Frame();
    }
};

TEST_F(GameLevelTest, LinesFollowTheLoadOrder) {
    UseThreeBoards();
    struct Lines {
        int level;
        int begin;
        int end;
    };
    // A level begins one line after the last one taken, or on 0 when the grid is clear. Seven
    // lines take 0..6, so three more take 7..9. A board without tiles takes none: its end is one
    // before its beginning, 9 after 10 or -1 after 0, and the level after it begins on the same
    // line.
    const std::vector<std::vector<Lines>> cases = {
        {{1, 0, 6}, {2, 7, 9}, {3, 10, 9}},
        {{2, 0, 2}, {1, 3, 9}},
        {{3, 0, -1}, {2, 0, 2}},
    };
    for (const auto& order : cases) {
        for (const Lines& expected : order) {
            const GameLevel& level = Assemble(expected.level);
            EXPECT_EQ(level.m_BeginLine, expected.begin) << "level " << expected.level;
            EXPECT_EQ(level.m_EndLine, expected.end) << "level " << expected.level;
            // Everything moved forward with the level: its start sits on its first line.
            ASSERT_TRUE(level.m_PlayerBegin);
            EXPECT_FLOAT_EQ(level.m_PlayerBegin->position().z,
                            static_cast<float>(expected.begin) + 0.5f);
        }
        LeaveLevels();
    }
}

TEST_F(GameLevelTest, ASceneThatIsNotLoadedAssemblesNothing) {
    UseThreeBoards();
    Assemble(1);
    // The second scene is known but was not loaded, since only level 1 was assembled.
    GameLevel unloaded(2);
    unloaded.Init();
    EXPECT_TRUE(unloaded.m_Actors.empty());
    EXPECT_EQ(unloaded.m_BeginLine, 0);
    EXPECT_EQ(unloaded.m_EndLine, 0);
    // The grid still ends on level 1's last line. Had the empty Init taken lines, the next level
    // would begin too far on.
    EXPECT_EQ(GameApp::GridSystem().m_CurrentLine, 6);
}

class AssembledLevelTest : public GameLevelTest {
  protected:
    // Level 1 takes lines 0..2, so level 2 begins on line 3.
    void SetUp() override {
        GameLevelTest::SetUp();
        std::ofstream(LevelPath(1)) << StraightBoard(3);
        // The tile inside is active itself; it is its parent that is switched off, and this must
        // be enough to leave the whole branch out.
        Json hidden{{"name", "Hidden"}, {"active", false}};
        hidden["children"] = Json::array({Placed(LevelTemplates::StraightRoad, 4.5f, 0.5f)});
        Json parent{{"name", "Parent"},
                    {"position", {0.5f, 0.0f, 0.5f}},
                    {"components", Json::array({Json{{"type", "Ornament"}}})}};
        // The child lies at its parent's own place, so both start at z 0.5 and any difference
        // after assembling comes from the way they were moved.
        parent["children"] = Json::array({Placed(LevelTemplates::StraightRoad, 0.0f, 0.0f)});
        UseLevels({qt::LevelSceneBuilder(1, levels_.path()),
                   RootsOf({hidden, parent, Placed(LevelTemplates::PlayerBegin, 2.5f, 0.5f),
                            Placed(LevelTemplates::Car, 1.5f, 1.5f, 90.0f),
                            Placed(LevelTemplates::StraightRoad, 1.5f, 1.5f),
                            Placed(LevelTemplates::StraightRoad, 2.5f, 0.5f), Star(1.8f, 1.2f),
                            Star(4.5f, 2.5f)})});
        Assemble(1);
        level_ = &Assemble(2);
    }

    // Gives null when the actor at the index is of another kind, which the tests use to check the
    // order. An index past the end throws instead.
    template <class T>
    T* ActorAt(std::size_t index) const {
        return dynamic_cast<T*>(level_->m_Actors.at(index).actor.get());
    }

    GameLevel* level_ = nullptr;
};

TEST_F(AssembledLevelTest, ActorsAreSortedByKindChildrenBeforeParents) {
    // The hidden branch is left out; the child tile comes before its parent.
    ASSERT_EQ(level_->m_Actors.size(), 8u);
    EXPECT_NE(ActorAt<qt::Road>(0), nullptr);
    EXPECT_NE(ActorAt<qt::Ornament>(1), nullptr);
    EXPECT_NE(ActorAt<qt::PlayerBegin>(2), nullptr);
    EXPECT_NE(ActorAt<qt::Vehicle>(3), nullptr);
    EXPECT_NE(ActorAt<qt::Road>(4), nullptr);
    EXPECT_NE(ActorAt<qt::Road>(5), nullptr);
    EXPECT_NE(ActorAt<qt::Props>(6), nullptr);
    EXPECT_NE(ActorAt<qt::Props>(7), nullptr);

    // The lists by kind keep the order of m_Actors: the three roads are actors 0, 4 and 5.
    ASSERT_EQ(level_->m_Roads.size(), 3u);
    EXPECT_EQ(level_->m_Roads[0].get(), ActorAt<qt::Road>(0));
    ASSERT_EQ(level_->m_Vehicles.size(), 1u);
    EXPECT_EQ(level_->m_Vehicles[0].get(), ActorAt<qt::Vehicle>(3));
    ASSERT_EQ(level_->m_Props.size(), 2u);
    EXPECT_EQ(level_->m_PlayerBegin.get(), &ActorAt<qt::PlayerBegin>(2)->transform());

    // Every actor moved forward by the level's first line; the child tile a second
    // time with its parent.
    EXPECT_EQ(level_->m_BeginLine, 3);
    // The parent goes from 0.5 to 3.5. The child gets 3 from its parent's move and 3 from its own,
    // so it ends at 6.5, while the plain tile goes from 1.5 to 4.5.
    EXPECT_FLOAT_EQ(ActorAt<qt::Ornament>(1)->transform().position().z, 3.5f);
    EXPECT_FLOAT_EQ(ActorAt<qt::Road>(0)->transform().position().z, 6.5f);
    EXPECT_FLOAT_EQ(ActorAt<qt::Road>(4)->transform().position().z, 4.5f);
    EXPECT_EQ(level_->m_EndLine, 6);
    qt::GridSystem& grid = GameApp::GridSystem();
    EXPECT_EQ(grid.GetRoad({0.5f, 0.0f, 6.5f}), ActorAt<qt::Road>(0));
    // This is where the hidden branch's tile would lie, 0.5 + 3 on column 4, had it been taken in.
    EXPECT_EQ(grid.GetRoad({4.5f, 0.0f, 3.5f}), nullptr);
}

TEST_F(AssembledLevelTest, PickUpsLieOnTheirTilesSpawnPoint) {
    qt::GridSystem& grid = GameApp::GridSystem();
    qt::Props* onTile = ActorAt<qt::Props>(6);
    qt::Road* tile = ActorAt<qt::Road>(4);
    ExpectNear(onTile->transform().position(), {1.5f, 0.0f, 4.5f}, "star on a tile");
    ExpectNear(level_->FindActorInfo(onTile)->m_Position, {1.5f, 0.0f, 4.5f}, "its record");
    EXPECT_EQ(grid.GetGrid({1.5f, 0.0f, 4.5f})->m_Props.get(), onTile);
    EXPECT_EQ(grid.GetGrid(onTile)->m_Road.get(), tile);

    // A pick-up on a cell without a tile stays where it was put and is on no slot.
    qt::Props* offRoad = ActorAt<qt::Props>(7);
    // Moved forward by 3 from z 2.5, but not drawn to any cell.
    ExpectNear(offRoad->transform().position(), {4.5f, 0.0f, 5.5f}, "star off the road");
    EXPECT_EQ(grid.GetGrid(offRoad), nullptr);
}

TEST_F(AssembledLevelTest, RestartPutsEveryActorBackAsAssembled) {
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Pose> assembled;
    for (const GameLevel::ActorEntry& entry : level_->m_Actors) {
        assembled.push_back(
            {entry.actor->transform().position(), entry.actor->transform().rotation()});
    }
    // A turned tile, a car driven off, a collected star, a moved marker.
    qt::Road* tile = ActorAt<qt::Road>(4);
    tile->transform().RotateAround({1.5f, 0.0f, 4.5f}, Vector3::up(), 90.0f);
    // The path keeps its edges until its pose is renewed. A quarter turn takes the entry from edge
    // 3 to edge 4, and the assertion makes sure there is a change for the restart to undo.
    tile->GetTweenPath()->UpdatePose();
    ASSERT_EQ(tile->GetTweenPath()->m_EntryEdge, 4);
    ActorAt<qt::Vehicle>(3)->transform().set_position({3.0f, 0.0f, 9.0f});
    ActorAt<qt::Props>(6)->gameObject().SetActive(false);
    ActorAt<qt::PlayerBegin>(2)->transform().set_rotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));

    level_->Restart();

    // Poses are matched by index, so the restart must also leave the order of m_Actors as it was.
    for (std::size_t i = 0; i < assembled.size(); ++i) {
        const platform::Transform& pose = level_->m_Actors[i].actor->transform();
        ExpectNear(pose.position(), assembled[i].position, "actor " + std::to_string(i));
        ExpectSameRotation(pose.rotation(), assembled[i].rotation, "actor " + std::to_string(i));
        EXPECT_TRUE(pose.gameObject().activeSelf()) << i;
    }
    // The pose reset renewed the tile's road for its authored turn.
    EXPECT_EQ(tile->GetTweenPath()->m_EntryEdge, 3);
    EXPECT_EQ(tile->GetTweenPath()->m_ExitEdge, 1);
}

TEST_F(AssembledLevelTest, UpdateRunsEveryActorAlsoADeactivatedOne) {
    qt::Props* collected = ActorAt<qt::Props>(6);
    collected->gameObject().SetActive(false);
    collected->GetBBValue<qt::BBValue_Bool>(qt::BBKey::Touch).value = true;
    // The level runs its actors itself, so switching an object off does not take its actor out of
    // the update.
    level_->OnUpdate();
    // Its tree took the touch and started the press.
    EXPECT_FALSE(Key(*collected, qt::BBKey::Touch));
    EXPECT_TRUE(Key(*collected, qt::BBKey::Busy));
}

class APartHelperTest : public testing_support::EngineTest {};

TEST_F(APartHelperTest, PartsAreToldApartByTheirNames) {
    // The spawn point mark is looked for before the collision mesh mark, and anywhere in the name,
    // so "x_sp_cm" is a spawn point although it ends in the other mark. Case matters, and so does
    // the underscore: "cm" alone is nothing.
    const std::pair<const char*, qt::APartType> cases[] = {
        {"Road_sp", qt::APartType::SpawnPoint},
        {"Car_cm", qt::APartType::CollisionMesh},
        {"x_cm_sp", qt::APartType::SpawnPoint},
        {"x_sp_cm", qt::APartType::SpawnPoint},
        {"Sensor", qt::APartType::None},
        {"Road_SP", qt::APartType::None},
        {"cm", qt::APartType::None},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(qt::APartHelper::GetAPartType(GameObject::Create(name)), type) << name;
    }
    EXPECT_EQ(qt::APartHelper::GetAPartType(nullptr), qt::APartType::None);
}

TEST_F(APartHelperTest, TheSpawnPointIsTheFirstDirectChildMarkedSo) {
    GameObject* tile = GameObject::Create("Tile");
    // Without a parent of its own a new part hangs directly under the tile.
    const auto child = [tile](const char* name, platform::Transform* parent = nullptr) {
        GameObject* made = GameObject::Create(name);
        made->transform().SetParent(parent != nullptr ? parent : &tile->transform(), false);
        return &made->transform();
    };
    EXPECT_EQ(qt::APartHelper::GetSpawnPoint(&tile->transform()), nullptr);
    platform::Transform* deep = child("Deep");
    // This one is made first but is a grandchild of the tile, so it must be passed over in favour
    // of the direct child made later.
    child("Deep_sp", deep);
    child("Mesh_cm");
    platform::Transform* first = child("First_sp");
    child("Second_sp");
    EXPECT_EQ(qt::APartHelper::GetSpawnPoint(&tile->transform()), first);
    EXPECT_EQ(qt::APartHelper::GetSpawnPoint(nullptr), nullptr);
}

}  // namespace
