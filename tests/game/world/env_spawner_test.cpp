/*
 * Checks a field of hidden scenery blocks that are laid out when a level starts, carried forward
 * as levels pass and hidden when the run ends. Most tests build a small spawner from a
 * description, let one frame run so that its blocks exist, and then call OnLevelStart, OnNextLevel
 * and OnLevelEnd by hand. They read the results from the spawner's groups, which hold each block's
 * place, and from its copies, which hold a grid place plus a shuffled offset. The last test takes
 * the game's own field instead and drives it through the state machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/app/game_app.h"
#include "game/app/game_state.h"
#include "game/app/level_select_states.h"
#include "game/app/singleton_provider.h"
#include "game/game_fixture.h"
#include "game/world/env_spawner.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace {

using platform::Json;
using platform::Vector3;
using qt::EnvSpawner;

// A spawner of its own beside the game's, over a template one unit wide and deep.
class EnvSpawnerTest : public game_testing::GameTest {
  protected:
    // Added to the template's one unit, this gives the step of 1.5 units between copies in both
    // directions.
    static constexpr float kSpace = 0.5f;
    static constexpr float kMinHeight = -1.5f;
    static constexpr float kNoiseAmp = 0.6f;
    static constexpr float kWaveAmp = 0.2f;

    // Without a renderer the template has no child to show, and the spawner then makes its groups
    // but no copies. The template itself is inactive from the start and must stay so.
    EnvSpawner& MakeSpawner(bool withRenderer = true) {
        Json block = {{"name", "Block"}, {"active", false}};
        if (withRenderer) {
            block["children"] = Json::array(
                {{{"name", "Look"},
                  {"components",
                   {{{"type", "MeshFilter"}, {"mesh", "Cube"}}, {{"type", "MeshRenderer"}}}}}});
        }
        const Json description = {{"name", "Field"},
                                  {"components",
                                   {{{"type", "EnvSpawner"},
                                     {"envObj", "Block"},
                                     {"spaceX", kSpace},
                                     {"spaceY", kSpace},
                                     {"minHeight", kMinHeight},
                                     {"perlinNoiseAmp", kNoiseAmp},
                                     {"waveAmp", kWaveAmp}}}},
                                  {"children", Json::array({block})}};
        platform::GameObject* field =
            platform::InstantiateDescription(description, "env test", nullptr);
        EnvSpawner* spawner = field->GetComponent<EnvSpawner>();
        Frame();  // Start makes the blocks
        return *spawner;
    }

    static float GroupZ(const EnvSpawner& spawner, int block) {
        return spawner.m_InstancesParent[static_cast<std::size_t>(block)]->position().z;
    }
    static bool GroupShown(const EnvSpawner& spawner, int block) {
        return spawner.m_InstancesParent[static_cast<std::size_t>(block)]
            ->gameObject()
            .activeSelf();
    }
};

TEST_F(EnvSpawnerTest, EachBlockIsAGridOfCopiesMadeOnceAndHidden) {
    EnvSpawner& spawner = MakeSpawner();
    EXPECT_EQ(EnvSpawner::Instance, &spawner);
    // Ten rows of 1.5 cover 15 units, but a block counts as 0.25 less, so neighbouring blocks
    // stand 14.75 apart.
    EXPECT_FLOAT_EQ(spawner.m_Length, 14.75f);
    for (int block = 0; block < EnvSpawner::BlockCount; ++block) {
        SCOPED_TRACE(block);
        const auto& copies = spawner.m_Instances[static_cast<std::size_t>(block)];
        // 9 / 1.5 columns and 15 / 1.5 rows, row by row.
        ASSERT_EQ(copies.size(), 60u);
        EXPECT_FALSE(GroupShown(spawner, block));
        for (std::size_t i = 0; i < copies.size(); ++i) {
            // Copies are stored row by row, six to a row. Copy 7 is row 1, column 1, so it stands
            // at x = -2 + 1.5 + 0.75 = 0.25 and z = 1.5 + 0.75 = 2.25, the middle of its grid
            // cell.
            const int row = static_cast<int>(i) / 6;
            const int column = static_cast<int>(i) % 6;
            const Vector3 expected(-2.0f + 1.5f * static_cast<float>(column) + 0.75f, kMinHeight,
                                   1.5f * static_cast<float>(row) + 0.75f);
            EXPECT_FLOAT_EQ(copies[i].m_Position.x, expected.x);
            EXPECT_FLOAT_EQ(copies[i].m_Position.y, expected.y);
            EXPECT_FLOAT_EQ(copies[i].m_Position.z, expected.z);
            const platform::Transform* copy = copies[i].m_Instance.get();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->parent(),
                      spawner.m_InstancesParent[static_cast<std::size_t>(block)].get());
            // The template stays hidden; its copies show once their block does.
            EXPECT_TRUE(copy->gameObject().activeSelf());
        }
    }
    EXPECT_FALSE(spawner.transform().Find("Block")->gameObject().activeSelf());
}

TEST_F(EnvSpawnerTest, ALevelStartLaysTheBlocksOutShuffledAndTheyBob) {
    EnvSpawner& spawner = MakeSpawner();
    spawner.OnLevelStart();
    // The first block starts at -5 and each next one stands a length of 14.75 further on: -5 +
    // 14.75 = 9.75, and 9.75 + 14.75 = 24.5.
    const float expectedZ[] = {-5.0f, 9.75f, 24.5f};
    for (int block = 0; block < EnvSpawner::BlockCount; ++block) {
        EXPECT_TRUE(GroupShown(spawner, block));
        EXPECT_FLOAT_EQ(GroupZ(spawner, block), expectedZ[block]);
    }
    // The offset is the place of the foremost block, from which the next block to be moved gets
    // its own: 24.5 + 14.75 = 39.25.
    EXPECT_FLOAT_EQ(spawner.m_OffsetZ, 24.5f);

    // Offsets that were all zero would pass the range checks below, so at least one copy must
    // really have been shifted sideways.
    bool anyShifted = false;
    for (const auto& copies : spawner.m_Instances) {
        for (const EnvSpawner::InstanceInfo& info : copies) {
            const Vector3 offset = info.m_Offset;
            EXPECT_GE(offset.x, 0.0f);
            EXPECT_LE(offset.x, kSpace * 0.75f);
            EXPECT_GE(offset.z, 0.0f);
            EXPECT_LE(offset.z, kSpace * 0.5f);
            // The height is not shuffled: it is the noise at the copy's grid place, before the
            // sideways shift is added.
            EXPECT_FLOAT_EQ(
                offset.y,
                platform::Mathf::PerlinNoise(info.m_Position.x, info.m_Position.z) * kNoiseAmp);
            anyShifted = anyShifted || offset.x > 0.0f;
        }
    }
    EXPECT_TRUE(anyShifted);

    // Every frame each copy rides a sine wave over its shuffled place, later further on.
    Frame();
    // The clock stands still between frames, so this is the same time the copies were placed with
    // in the frame just run.
    const float t = platform::Time::time();
    for (const auto& copies : spawner.m_Instances) {
        for (const EnvSpawner::InstanceInfo& info : copies) {
            const Vector3 p = info.m_Position + info.m_Offset;
            const Vector3 at = info.m_Instance->localPosition();
            EXPECT_FLOAT_EQ(at.x, p.x);
            // The wave's phase is the time plus the copy's own z, so rows at different depths bob
            // out of step.
            EXPECT_NEAR(at.y, p.y + std::sin(t + p.z) * kWaveAmp, 1e-5f);
            EXPECT_FLOAT_EQ(at.z, p.z);
        }
    }

    // Hidden again at the end of the run, and still bobbing.
    spawner.OnLevelEnd();
    for (int block = 0; block < EnvSpawner::BlockCount; ++block) {
        EXPECT_FALSE(GroupShown(spawner, block));
    }
    // Hiding switches off the groups, not the spawner, so the copies' local heights go on
    // changing.
    const float before = spawner.m_Instances[0][0].m_Instance->localPosition().y;
    Seconds(0.5f);
    EXPECT_NE(spawner.m_Instances[0][0].m_Instance->localPosition().y, before);
}

TEST_F(EnvSpawnerTest, ANextLevelCarriesEveryBlockItHasLeftBehindToTheFront) {
    EnvSpawner& spawner = MakeSpawner();
    spawner.OnLevelStart();
    const float length = spawner.m_Length;
    struct Step {
        float levelBegin;  // the first line of the level now in play
        float z0, z1, z2;  // the blocks after the notice
        bool block0Moved;
    };
    // With a length of 14.75 the blocks end at 9.75, 24.5 and 39.25. A level beginning at 5 is
    // short of 9.75, so nothing moves; at 10 block 0 goes to 39.25. At 24 block 1 still reaches to
    // 24.5. At 60 the ends 24.5, 39.25 and 54 are all behind, so the blocks go to 54, 68.75 and
    // 83.5.
    const Step steps[] = {
        // The rearmost block still reaches under the level: nothing moves.
        {5.0f, -5.0f, length - 5.0f, 2 * length - 5.0f, false},
        // Block 0 ends at length - 5, behind the level: it goes to the front.
        {10.0f, 3 * length - 5.0f, length - 5.0f, 2 * length - 5.0f, true},
        {24.0f, 3 * length - 5.0f, length - 5.0f, 2 * length - 5.0f, false},
        // Long levels: every block left behind moves, in turn 1, 2, 0.
        {60.0f, 6 * length - 5.0f, 4 * length - 5.0f, 5 * length - 5.0f, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.levelBegin);
        // Taken as a copy before the call, because moving the block overwrites the offset in
        // place.
        const Vector3 offsetBefore = spawner.m_Instances[0][5].m_Offset;
        spawner.OnNextLevel(step.levelBegin);
        EXPECT_FLOAT_EQ(GroupZ(spawner, 0), step.z0);
        EXPECT_FLOAT_EQ(GroupZ(spawner, 1), step.z1);
        EXPECT_FLOAT_EQ(GroupZ(spawner, 2), step.z2);
        // A moved block is shuffled afresh.
        EXPECT_EQ(spawner.m_Instances[0][5].m_Offset.x != offsetBefore.x, step.block0Moved);
        // The level in play lies over the field.
        const float rear = std::min({step.z0, step.z1, step.z2});
        // The rear block must begin at or before the level, and the three blocks together must
        // reach at least two lengths past the level's beginning. For the step at 24 that is 54
        // against 53.5.
        EXPECT_LE(rear, step.levelBegin);
        EXPECT_GE(rear + 3 * length, step.levelBegin + 2 * length);
    }
    // A new run lays the field out from the start again.
    spawner.OnLevelStart();
    EXPECT_FLOAT_EQ(GroupZ(spawner, 0), -5.0f);
    // The same two notices must work as in a first run, which shows that the order of the blocks
    // was reset along with their places.
    spawner.OnNextLevel(5.0f);
    spawner.OnNextLevel(10.0f);
    EXPECT_FLOAT_EQ(GroupZ(spawner, 0), 3 * length - 5.0f);
}

TEST_F(EnvSpawnerTest, ATemplateWithoutARendererGivesEmptyBlocksThatStillMove) {
    EnvSpawner& spawner = MakeSpawner(false);
    for (const auto& copies : spawner.m_Instances) {
        EXPECT_TRUE(copies.empty());
    }
    spawner.OnLevelStart();
    spawner.OnNextLevel(5.0f);
    spawner.OnNextLevel(10.0f);
    // The groups are moved by themselves and do not depend on having copies in them.
    EXPECT_FLOAT_EQ(GroupZ(spawner, 0), 3 * spawner.m_Length - 5.0f);
    EXPECT_TRUE(GroupShown(spawner, 2));
    // A frame with empty blocks must also pass without touching a copy.
    Frame();
}

// Needs the level fixture rather than the one above, whose spawner would hold Instance in place of
// the game's own.
class ShippedFieldTest : public level_testing::LevelWorldTest {};

TEST_F(ShippedFieldTest, TheMainScenesFieldShowsDuringARunAndHidesAfterIt) {
    // The game's own field, built at start-up from the main scene's template.
    EnvSpawner* field = EnvSpawner::Instance;
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->m_Instances[0].empty());
    for (const auto& group : field->m_InstancesParent) {
        EXPECT_FALSE(group->gameObject().activeSelf());
    }

    UseLevelFiles({R"({"lines": ["P . S0 . P", "P . S0 . P"]})"});
    EnterAndPlay(1);
    for (int block = 0; block < EnvSpawner::BlockCount; ++block) {
        const platform::Transform& group =
            *field->m_InstancesParent[static_cast<std::size_t>(block)];
        EXPECT_TRUE(group.gameObject().activeSelf());
        // The expected places use the field's own m_Length, since the small template's 14.75 need
        // not hold for the main scene's template.
        EXPECT_FLOAT_EQ(group.position().z, static_cast<float>(block) * field->m_Length - 5.0f);
    }

    // Going to the level selection ends the run, and that is what hides the field here; OnLevelEnd
    // is not called by hand.
    qt::GameApp::GameStateMachine().ChangeState(
        qt::SingletonProvider<qt::LevelSelectState>::Instance());
    Frame();
    for (const auto& group : field->m_InstancesParent) {
        EXPECT_FALSE(group->gameObject().activeSelf());
    }

    // The object is gone at once, without a frame in between, and Instance must not be left
    // pointing at it.
    platform::DestroyImmediate(&field->gameObject());
    EXPECT_EQ(EnvSpawner::Instance, nullptr);
}

}  // namespace
