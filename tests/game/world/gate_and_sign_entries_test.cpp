#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "game/actors/level_gate.h"
#include "game/actors/level_sign.h"
#include "game/world/level_file.h"
#include "game/world/level_importer.h"
#include "game/world/level_world.h"
#include "testing/log_capture.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Json;
using qt::LevelFile;

class GateAndSignAssemblyTest : public LevelWorldTest {};

TEST_F(GateAndSignAssemblyTest, TheGateStandsAtTheEntranceAndTheSignOnItsCell) {
    UseLevelFiles({R"({"lines": ["P . S0 . P", "P . S0 . P"]})",
                   R"({"lines": ["P . S0 . P", "P . S0 S0 P", "P . C0 S0 P"],
                       "gate": {"column": 3}, "sign": [0, 1]})"});
    qt::GameLevel& without = Assemble(1);
    EXPECT_EQ(without.m_LevelGate.get(), nullptr);
    EXPECT_EQ(without.m_LevelSign.get(), nullptr);

    qt::GameLevel& level = Assemble(2);
    ASSERT_EQ(level.m_BeginLine, 2);
    const qt::LevelGate* gate = level.m_LevelGate.get();
    const qt::LevelSign* sign = level.m_LevelSign.get();
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(sign, nullptr);
    // Across its column where the level's second line meets the third.
    const platform::Vector3 gateAt = gate->transform().position();
    EXPECT_FLOAT_EQ(gateAt.x, 3.5f);
    EXPECT_FLOAT_EQ(gateAt.z, 4.0f);
    const platform::Vector3 signAt = sign->transform().position();
    EXPECT_FLOAT_EQ(signAt.x, 0.5f);
    EXPECT_FLOAT_EQ(signAt.z, 3.8f);  // at its cell's near edge, toward the camera
    // Both are actors of the level, put back by its restarts.
    EXPECT_NE(level.FindActorInfo(gate), nullptr);
    EXPECT_NE(level.FindActorInfo(sign), nullptr);
}

TEST(GateAndSignEntriesTest, EveryShippedLevelHasASignAndTheGateComesInWithLevel11) {
    for (int number = 1; number <= 24; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "level%02d", number % 100);
        const std::optional<LevelFile> level = qt::ReadLevelFile(
            std::filesystem::path(QT_DEFAULT_ASSETS_DIR) / "Levels" / (std::string(name) + ".json"),
            name);
        ASSERT_TRUE(level.has_value()) << name;
        EXPECT_TRUE(level->sign.has_value()) << name;
        // The level that teaches the gate is the first to have one.
        if (number <= 11) {
            EXPECT_EQ(level->gate.has_value(), number == 11) << name;
        }
    }
}

}  // namespace
