#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
