/*
 * Checks the scene that a level's JSON text turns into, for good, missing and malformed files.
 * UseLevelFiles writes the texts to a test folder and puts a builder for each into the build list;
 * LoadScene then makes the scene whose roots the test inspects. The last test builds from the
 * shipped asset instead and compares with its parsed file. Build lists and any file changes have
 * to come before LoadScene, and a LogCapture has to exist by then to hold the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/actors/road.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "game/world/level_file.h"
#include "game/world/level_importer.h"
#include "game/world/level_world.h"
#include "game/world/player_begin.h"
#include "testing/log_capture.h"

namespace {

using level_testing::LevelWorldTest;
using platform::GameObject;
using platform::Json;
using qt::LevelFile;

// Three lines that any level could be: the road runs straight up the middle.
const char* const kStraightBoard = R"({"lines": ["P . S0 . P", ". . S1 . .", "P . S2 . P"]})";

class LevelImporterTest : public LevelWorldTest {
  protected:
    // Folds a yaw within 0.01 of a full turn back to 0, so that an unturned object reported as
    // 359.995 still compares equal to 0.
    static float Yaw(const GameObject& object) {
        const float yaw = object.transform().eulerAngles().y;
        return std::fabs(yaw - 360.0f) < 0.01f ? 0.0f : yaw;
    }
};

TEST_F(LevelImporterTest, BuildsTilesStartCarsAndStationsAtTheirCells) {
    UseLevelFiles({R"({
        "lines": ["P . S0 . .", ". C1 S0 . .", ". . S3 . ."],
        "cars": [{"at": [1, 1], "facing": "-z"}],
        "stations": [{"at": [3, 2], "offset": [0.1, -0.2]}]
    })"});
    platform::Scene* scene = platform::SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    std::vector<GameObject*> roots;
    scene->GetRootGameObjects(roots);

    struct Expected {
        const char* name;
        platform::Vector3 position;
        float yaw;
    };
    const Expected expected[] = {
        {"Tile_0_0", {0.5f, 0.0f, 0.5f}, 0.0f},   {"Tile_2_0", {2.5f, 0.0f, 0.5f}, 0.0f},
        {"Tile_1_1", {1.5f, 0.0f, 1.5f}, 90.0f},  {"Tile_2_1", {2.5f, 0.0f, 1.5f}, 0.0f},
        {"Tile_2_2", {2.5f, 0.0f, 2.5f}, 270.0f}, {"PlayerBegin", {2.5f, 0.0f, 0.5f}, 0.0f},
        {"Car_1_1", {1.5f, 0.0f, 1.5f}, 180.0f},  {"Station_3_2", {3.6f, 0.0f, 2.3f}, 0.0f},
    };
    // Has to stop the test on a mismatch, because the loop indexes the expected table by root
    // number.
    ASSERT_EQ(roots.size(), std::size(expected));
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const GameObject& root = *roots[i];
        EXPECT_EQ(root.name(), expected[i].name);
        const platform::Vector3 position = root.transform().position();
        EXPECT_NEAR(position.x, expected[i].position.x, 1e-5f) << root.name();
        EXPECT_NEAR(position.z, expected[i].position.z, 1e-5f) << root.name();
        EXPECT_NEAR(Yaw(root), expected[i].yaw, 0.01f) << root.name();
    }
    // Each root is a copy of its template.
    EXPECT_NE(roots[1]->GetComponent<qt::Road>(), nullptr);
    // Five tiles fill indexes 0 to 4, so the start is 5, the car 6 and the station 7.
    EXPECT_NE(roots[5]->GetComponent<qt::PlayerBegin>(), nullptr);
    EXPECT_NE(roots[6]->GetComponent<qt::Vehicle>(), nullptr);
    EXPECT_EQ(roots[6]->GetComponent<qt::Player>(), nullptr);
    EXPECT_EQ(roots[7]->layer(), qt::GameDefine::StationLayer);
}

TEST_F(LevelImporterTest, AMissingOrBadFileGivesAnEmptyLevelAndTheGameGoesOn) {
    UseLevelFiles({kStraightBoard, R"({"lines": [". . S0 . .", ". . . . ."]})"});
    // The builder for level 1 is already in the build list, so loading it meets a path with no
    // file behind it.
    std::filesystem::remove(LevelPath(1));
    testing_support::LogCapture log;
    for (int level : {1, 2}) {
        platform::Scene* scene = platform::SceneManager::LoadScene(level);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->isLoaded());
        EXPECT_EQ(scene->rootCount(), 0u) << level;
    }
    // The missing level is no fault; the bad one names its file and the cell.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             LevelPath(2).string() + ": lines[1] column 2: expected a road tile"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(LevelPath(1).string()), std::string::npos) << line.text;
    }
}

TEST_F(LevelImporterTest, BadJsonIsReportedWithTheFileAndThePlace) {
    // The comma after the only array element is what makes this invalid JSON.
    UseLevelFiles({"{\"lines\": [\". . S0 . .\",]}"});
    testing_support::LogCapture log;
    platform::Scene* scene = platform::SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 0u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, LevelPath(1).string()));
}

TEST_F(LevelImporterTest, WithoutAFolderTheLevelsComeFromTheAssets) {
    UseShippedLevels(1);
    platform::Scene* scene = platform::SceneManager::LoadScene(1);
    ASSERT_NE(scene, nullptr);
    // Reading the same file separately lets the expected count follow the shipped level when its
    // content changes.
    const std::optional<LevelFile> shipped = qt::ReadLevelFile(
        game_testing::TestAssetRoots().front() / "Levels/level01.json", "level01.json");
    ASSERT_TRUE(shipped.has_value());
    std::size_t tiles = 0;
    for (const auto& line : shipped->lines) {
        for (const LevelFile::Tile& tile : line) {
            // Empty cells produce no root, so they are left out of the sum.
            tiles += tile.type != LevelFile::TileType::Empty ? 1 : 0;
        }
    }
    // The bare 1 is the player's start; a gate, a sign and a non-empty tutorial add one root each.
    EXPECT_EQ(scene->rootCount(), tiles + 1 + shipped->cars.size() + shipped->stations.size() +
                                      shipped->stars.size() + (shipped->gate ? 1 : 0) +
                                      (shipped->sign ? 1 : 0) +
                                      (shipped->tutorial.empty() ? 0 : 1));
}

}  // namespace
