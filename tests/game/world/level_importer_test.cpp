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

TEST(LevelFileTest, BadFilesAreReportedWithFileCellAndExpectation) {
    struct Case {
        const char* text;
        const char* place;
        const char* expected;
    };
    const Case cases[] = {
        {R"([1, 2])", "top level", "a JSON object"},
        {R"({})", "lines", "a list of at least one line"},
        {R"({"lines": []})", "lines", "a list of at least one line"},
        {R"({"lines": [". . S0 . ."], "weather": []})", "\"weather\"", "one of the fields"},
        {R"({"lines": [". . S0 ."]})", "lines[0]", "5 cells, got 4"},
        {R"({"lines": [". . S0 . . ."]})", "lines[0]", "5 cells, got 6"},
        {R"({"lines": [7]})", "lines[0]", "a string of 5 cells"},
        {R"({"lines": [". . S0 . X"]})", "lines[0] column 4", "got \"X\""},
        {R"({"lines": [". . S4 . ."]})", "lines[0] column 2", "optional turn 0..3"},
        // The road arrives from the previous level in the middle of the first line.
        {R"({"lines": [". S0 . . .", ". . S0 . ."]})", "lines[0] column 2",
         "under the start marker"},
        {R"({"lines": [". . S1 . .", ". . S0 . ."]})", "lines[0] column 2", "\"S0\" or \"S2\""},
        {R"({"lines": [". . C0 . .", ". . S0 . ."]})", "lines[0] column 2", "\"S0\" or \"S2\""},
        // ...and leaves for the next level from the middle of the last line.
        {R"({"lines": [". . S0 . .", ". . P . ."]})", "lines[1] column 2", "where the road leaves"},
        {R"({"lines": [". . S0 . .", ". S0 . . ."]})", "lines[1] column 2",
         "where the road leaves"},
        {R"({"lines": [". . S0 . ."], "start": [1, 0]})", "start", "[2, 0]"},
        {R"({"lines": [". . S0 . ."], "start": [2, 3]})", "start", "a cell of the board"},
        {R"({"lines": [". . S0 . ."], "start": "middle"})", "start", "[column, line]"},
        {R"({"lines": [". S0 S0 . ."], "cars": [{"at": [1, 0], "facing": "up"}]})",
         "cars[0].facing", "\"+z\", \"+x\", \"-z\" or \"-x\""},
        {R"({"lines": [". . S0 . ."], "cars": [{"at": [0, 0]}]})", "cars[0].at", "a road tile"},
        {R"({"lines": [". . S0 . ."], "cars": [{"at": [2, 0]}]})", "cars[0].at",
         "other than the start"},
        {R"({"lines": [". . S0 . ."], "cars": [{"at": [5, 0]}]})", "cars[0].at",
         "column 0..4, line 0..0"},
        {R"({"lines": [". . S0 . ."], "cars": [{"facing": "+z"}]})", "cars[0].at",
         "the car's cell"},
        {R"({"lines": [". S0 S0 . ."], "cars": [{"at": [1, 0], "speed": 2}]})", "cars[0].speed",
         "one of the fields \"at\", \"facing\""},
        {R"({"lines": [". S0 S0 . ."], "cars": [{"at": [1, 0]}, {"at": [1, 0]}]})", "cars[1].at",
         "no other car"},
        {R"({"lines": [". . S0 . ."], "cars": {"at": [1, 0]}})", "cars", "a list of cars"},
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [2, 0]}]})", "stations[0].at",
         "other than the start"},
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [1, 0], "offset": [0.6, 0]}]})",
         "stations[0].offset", "within the cell"},
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [1.5, 0]}]})", "stations[0].at",
         "two whole numbers"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        const std::optional<LevelFile> level = qt::ParseLevelFile(Json::parse(c.text), "bad.json");
        EXPECT_FALSE(level.has_value()) << c.text;
        const std::string line = std::string("bad.json: ") + c.place + ": expected ";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, line)) << c.text;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.expected)) << c.text;
    }
}

TEST(LevelFileTest, EveryFaultOfAFileIsReportedAtOnce) {
    testing_support::LogCapture log;
    const Json text = Json::parse(
        R"({"lines": [". . S0 . ."], "cars": [{"at": [0, 0]}, {"at": [9, 9]}], "weather": 1})");
    EXPECT_FALSE(qt::ParseLevelFile(text, "many.json").has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "many.json: \"weather\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "many.json: cars[0].at"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "many.json: cars[1].at"));
}

TEST(LevelFileTest, ReadsTilesTurnsCarsAndStations) {
    testing_support::LogCapture log;
    const Json text = Json::parse(R"({
        "lines": ["P . S2 . .", "C3 . S1 . P1", "S . C0 . ."],
        "start": [2, 0],
        "cars": [{"at": [0, 1], "facing": "-x"}, {"at": [0, 2]}],
        "stations": [{"at": [4, 0], "offset": [0.25, -0.5]}]
    })");
    const std::optional<LevelFile> level = qt::ParseLevelFile(text, "good.json");
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(level->lines.size(), 3u);
    EXPECT_EQ(level->TileAt(0, 0).type, LevelFile::TileType::Plain);
    EXPECT_EQ(level->TileAt(1, 0).type, LevelFile::TileType::Empty);
    EXPECT_EQ(level->TileAt(2, 0).turns, 2);
    EXPECT_EQ(level->TileAt(0, 1).type, LevelFile::TileType::Curve);
    EXPECT_EQ(level->TileAt(0, 1).turns, 3);
    EXPECT_EQ(level->TileAt(4, 1).turns, 1);
    EXPECT_EQ(level->TileAt(0, 2).type, LevelFile::TileType::Straight);
    EXPECT_EQ(level->TileAt(0, 2).turns, 0);
    ASSERT_EQ(level->cars.size(), 2u);
    EXPECT_EQ(level->cars[0].facing, 4);
    EXPECT_EQ(level->cars[1].facing, 1);  // facing +z unless told
    ASSERT_EQ(level->stations.size(), 1u);
    EXPECT_EQ(level->stations[0].column, 4);
    EXPECT_FLOAT_EQ(level->stations[0].offsetX, 0.25f);
    EXPECT_FLOAT_EQ(level->stations[0].offsetZ, -0.5f);
}

TEST(LevelFileTest, ShippedLevelsReadWithoutFaults) {
    const std::filesystem::path levels = game_testing::TestAssetRoots().front() / "Levels";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        testing_support::LogCapture log;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(qt::ReadLevelFile(entry.path(), name).has_value()) << name;
        EXPECT_TRUE(log.lines().empty()) << name;
        ++count;
    }
    EXPECT_GE(count, 3);
}

class LevelImporterTest : public LevelWorldTest {
  protected:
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
    EXPECT_NE(roots[5]->GetComponent<qt::PlayerBegin>(), nullptr);
    EXPECT_NE(roots[6]->GetComponent<qt::Vehicle>(), nullptr);
    EXPECT_EQ(roots[6]->GetComponent<qt::Player>(), nullptr);
    EXPECT_EQ(roots[7]->layer(), qt::GameDefine::StationLayer);
}

TEST_F(LevelImporterTest, AMissingOrBadFileGivesAnEmptyLevelAndTheGameGoesOn) {
    UseLevelFiles({kStraightBoard, R"({"lines": [". . S0 . .", ". . . . ."]})"});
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
    const std::optional<LevelFile> shipped = qt::ReadLevelFile(
        game_testing::TestAssetRoots().front() / "Levels/level01.json", "level01.json");
    ASSERT_TRUE(shipped.has_value());
    std::size_t tiles = 0;
    for (const auto& line : shipped->lines) {
        for (const LevelFile::Tile& tile : line) {
            tiles += tile.type != LevelFile::TileType::Empty ? 1 : 0;
        }
    }
    EXPECT_EQ(scene->rootCount(), tiles + 1 + shipped->cars.size() + shipped->stations.size() +
                                      shipped->stars.size() + (shipped->gate ? 1 : 0) +
                                      (shipped->sign ? 1 : 0) +
                                      (shipped->tutorial.empty() ? 0 : 1));
}

}  // namespace
