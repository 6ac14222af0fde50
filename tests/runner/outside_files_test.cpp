#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

// Files the game reads from outside, broken in the ways a user's disk can break them: the
// game names each one it cannot use and goes on with the rest.
namespace {

using platform::Json;
using platform::LogLevel;
using runner_testing::GameRun;
using runner_testing::RunGame;
using testing_support::LogCapture;
using testing_support::TempFolder;

TEST(OutsideFiles, LevelFilesThatCannotBeReadAreNamedAndTheGameGoesOn) {
    TempFolder data;
    TempFolder levels;
    const std::filesystem::path dir = levels.path();
    ASSERT_EQ(mkfifo((dir / "level01.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "level02.json");
    std::filesystem::create_symlink("/dev/zero", dir / "level03.json");

    LogCapture log;
    const GameRun run = RunGame(data.path(), "frames 30\nenter 1\nframes 60\ndump\n", dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["frame"], 90);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "level01.json").string() +
                                                  ": could not read the level file: it is a FIFO"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        (dir / "level02.json").string() + ": could not read the level file: it is a folder"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        (dir / "level03.json").string() + ": could not read the level file: it is a device"));
}

// What a level file gets wrong is reported with the file and the place, every fault of an
// entry at once, and the level is an empty board.
TEST(OutsideFiles, LevelsThatBreakTheFormatAreReportedWithTheirPlace) {
    TempFolder data;
    TempFolder levels;
    const std::filesystem::path dir = levels.path();
    testing_support::WriteFile(dir / "level01.json", R"({"lines": ["P . S0 . P", "P S0 S0 . P"],
        "cars": [{"at": [1, 1], "facing": "+x"}],
        "lifts": [{"at": [4294967297, 1], "groupID": 4294967296}]})");
    Json lines = Json::array();
    for (int i = 0; i < 201; ++i) {
        lines.push_back("P . S0 . P");
    }
    testing_support::WriteFile(dir / "level02.json", Json{{"lines", lines}}.dump());

    LogCapture log;
    const GameRun run = RunGame(data.path(), "frames 30\nenter 1\nframes 30\ndump\n", dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string first = (dir / "level01.json").string();
    for (const std::string& line : {
             first +
                 ": cars[0].facing: expected a way along the road of its tile, \"-z\" or \"+z\"",
             first + ": lifts[0].at: expected a cell of the board",
             first + ": lifts[0].groupID: expected a whole number from 0 up to 2147483647",
             (dir / "level02.json").string() + ": lines: expected at most 200 lines, got 201",
         }) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    }
    // Neither level was built: the board in play is empty.
    ASSERT_TRUE(run.dumps.at(0).contains("tiles"));
    EXPECT_TRUE(run.dumps.at(0)["tiles"].empty());
}

// A settings file with values the game cannot use keeps everything else: the player's
// progress stays, and what the game does not know survives its saves.
TEST(OutsideFiles, ASettingsFileWithBadValuesKeepsTheRestOfTheProgress) {
    TempFolder data;
    const std::filesystem::path prefs = data.path() / "prefs.json";
    testing_support::WriteFile(prefs, R"({"bolt": 3.5, "bolt_time": 63871234567,
        "l0_start": 1e10, "l1_lock": 0, "l1_start": 2, "l2_lock": 0, "l2_start": "3",
        "extra": {"volume": 0.5}, "name": "bad )"
                                      "\xff"
                                      R"( byte"})");

    LogCapture log;
    const GameRun run = RunGame(data.path(), "frames 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Json& dump = run.dumps.at(0);
    EXPECT_EQ(dump["levels"][1]["locked"], false);
    EXPECT_EQ(dump["levels"][1]["stars"], 2);
    EXPECT_EQ(dump["levels"][2]["locked"], false);
    EXPECT_EQ(dump["levels"][2]["stars"], 0);
    EXPECT_EQ(dump["stars_total"], 2);
    EXPECT_EQ(dump["bolts"], 5);
    for (const char* key :
         {"\"bolt\"", "\"bolt_time\"", "\"l0_start\"", "\"l2_start\"", "\"extra\"", "\"name\""}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
    }

    // The end of the script saves: the progress and the unknown value are there.
    const Json stored = Json::parse(testing_support::ReadFile(prefs));
    EXPECT_EQ(stored["l1_start"], 2);
    EXPECT_EQ(stored["l1_lock"], 0);
    EXPECT_EQ(stored["extra"], Json::parse(R"({"volume": 0.5})"));
    EXPECT_EQ(stored["bolt"], 5);
    // The one value that could not be written back is kept, with the whole file, aside.
    EXPECT_FALSE(stored.contains("name"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.json.corrupt-1"));
}

TEST(OutsideFiles, StartUpRemovesTheTemporaryFilesOfKilledRuns) {
    TempFolder data;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::filesystem::path left = data.path() / ("prefs.json.tmp-" + std::to_string(child));
    const std::filesystem::path running =
        data.path() / ("prefs.json.tmp-" + std::to_string(getppid()));
    for (const auto& path : {left, running}) {
        testing_support::WriteFile(path, "{\n  \"bo");
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    }

    const GameRun run = RunGame(data.path(), "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.json"));
}

// A save past the file size limit (ulimit -f) is a failed save, not the end of the game.
TEST(OutsideFiles, ASavePastTheFileSizeLimitKeepsTheOldProgress) {
    TempFolder data;
    const std::filesystem::path prefs = data.path() / "prefs.json";
    const std::string old = R"({"bolt": 2, "l1_lock": 0})";
    testing_support::WriteFile(prefs, old);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const GameRun run = RunGame(data.path(), "frames 3\npause\nframes 3\ndump\n");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dumps.at(0)["levels"][1]["locked"], false);
    EXPECT_EQ(testing_support::ReadFile(prefs), old);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "File too large"));
}

}  // namespace
