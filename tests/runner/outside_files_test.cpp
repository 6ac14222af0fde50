#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/log.h"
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

// A link that leads nowhere is no level left out, and neither is a loop of links: both
// are named with the reason, as every level file that cannot be read.
TEST(OutsideFiles, LevelFilesBehindBrokenLinksAreNamedWithTheReason) {
    TempFolder data;
    TempFolder levels;
    const std::filesystem::path dir = levels.path();
    std::filesystem::create_symlink(dir / "gone.json", dir / "level01.json");
    std::filesystem::create_symlink(dir / "level02.json", dir / "level02.json");

    LogCapture log;
    const GameRun run = RunGame(data.path(), "frames 30\nenter 1\nframes 60\ndump\n", dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "level01.json").string() +
                                                  ": could not read the level file: it is a link "
                                                  "to \"" +
                                                  (dir / "gone.json").string() +
                                                  "\", which does not exist"));
    // In the C library's own words ("Too many levels of symbolic links" in glibc).
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "level02.json").string() +
                                                  ": could not read the level file: it could not "
                                                  "be opened: " +
                                                  std::generic_category().message(ELOOP)));
    EXPECT_EQ(run.dumps.at(0)["states"][0], "LevelSelectState");
}

// Text from a file or a script reaches the terminal escaped: a level key holding a
// terminal's title sequence, a script line holding one.
TEST(OutsideFiles, ControlCharactersFromFilesReachTheLogEscaped) {
    TempFolder data;
    TempFolder levels;
    testing_support::WriteFile(levels.path() / "level01.json",
                               R"({"lines": [". . S0 . ."], "\u001b]0;owned\u0007": 1})");
    std::vector<std::string> raw;
    const platform::Log::Sink previous =
        platform::Log::SetSink([&raw](LogLevel, std::string_view text) { raw.emplace_back(text); });
    const GameRun run =
        RunGame(data.path(),
                "frames 30\nenter 1\nframes 30\nclick \x1b[2J\nfly \x1b]0;owned\x07 \xc2\x9b\n",
                levels.path());
    platform::Log::SetSink(previous);

    EXPECT_EQ(run.exitCode, 2);
    bool keyShown = false;
    for (const std::string& line : raw) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        keyShown = keyShown || line.find("\\u001b]0;owned\\u0007") != std::string::npos;
    }
    EXPECT_TRUE(keyShown);
    for (const char* control : {"\x1b", "\x07", "\xc2\x9b"}) {
        EXPECT_EQ(run.errors.find(control), std::string::npos) << run.errors;
    }
    EXPECT_NE(run.errors.find("nothing named '\\u001b[2J'"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("script line 5: cannot read 'fly \\u001b]0;owned\\u0007 \\u009b'"),
              std::string::npos)
        << run.errors;
}

// A script line has a length limit: a script without line ends is refused at the limit,
// naming its line, instead of being read into memory whole.
TEST(OutsideFiles, AScriptLineLongerThanTheLimitStopsTheRun) {
    TempFolder data;
    const std::string longest(runner::kMaxScriptLineBytes - 1, ' ');
    const GameRun fits = RunGame(data.path(), "frames 1\n" + longest + "#\ndump\n");
    EXPECT_EQ(fits.exitCode, 0) << fits.errors;
    EXPECT_EQ(fits.dumps.size(), 1u);

    const GameRun run =
        RunGame(data.path(), "frames 1\nframes 1" + std::string(5000, ' ') + "\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("script line 2: longer than " +
                              std::to_string(runner::kMaxScriptLineBytes) + " bytes"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(run.dumps.empty());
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
    // The one value that could not be written back is kept, with the whole file, aside;
    // the game's own keys it replaced are named with what they hold now.
    EXPECT_FALSE(stored.contains("name"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.json.corrupt-1"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.json.corrupt-2"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bolt\" held 3.5, now 5"));
}

// A number past a double's range is valid JSON: it costs its key, never the progress.
TEST(OutsideFiles, ANumberTooLargeToReadKeepsTheProgress) {
    TempFolder data;
    const std::filesystem::path prefs = data.path() / "prefs.json";
    const std::string original =
        R"({"bolt": 2, "l0_start": 3, "l1_lock": 0, "l1_start": 1e400, "l2_lock": 0})";
    testing_support::WriteFile(prefs, original);

    const GameRun run = RunGame(data.path(), "frames 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Json& dump = run.dumps.at(0);
    EXPECT_EQ(dump["bolts"], 2);
    EXPECT_EQ(dump["levels"][0]["stars"], 3);
    EXPECT_EQ(dump["levels"][2]["locked"], false);
    EXPECT_EQ(testing_support::ReadFile(data.path() / "prefs.json.corrupt-1"), original);
    EXPECT_EQ(Json::parse(testing_support::ReadFile(prefs))["l0_start"], 3);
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
