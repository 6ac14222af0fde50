/*
 * Plays short scripts through a headless game and compares what comes back with the states, bolts,
 * levels and screens the game should then be in. Most tests go through RunGame, which starts a new
 * game over a data folder, runs the script and returns the exit code, the parsed dumps and the
 * error text. Progress passes between the game and a test through prefs.json in that folder, so a
 * test can plant it before the run or read it afterwards. The last two tests go round RunGame: one
 * needs limits that RunGame does not pass on, the other checks the command line without starting a
 * game.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/json.h"
#include "runner/run_game.h"
#include "runner/script_runner.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;

using runner_testing::GameRun;
using runner_testing::kClock;
using runner_testing::RunGame;

// The data folder starts empty, so the values here are the game's defaults. RunGame plays at 1/30
// s a frame unless told otherwise, which makes 30 frames one second and leaves time for the two
// start-up fades.
TEST(Runner, AFreshGameOpensOnTheLevelSelectScreen) {
    testing_support::TempFolder data;
    const GameRun run = RunGame(data.path(), "frames 30\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // This has to stop the test on a wrong count, because the next line indexes the vector without
    // a bounds check.
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& dump = run.dumps[0];
    EXPECT_EQ(dump["states"], Json::parse(R"(["LevelSelectState","LevelSelectPageState"])"));
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_EQ(dump["clock"], kClock + 1);  // one second of game time
    EXPECT_EQ(dump["bolts"], 5);
    EXPECT_EQ(dump["level"], 1);
    ASSERT_EQ(dump["levels"].size(), 24u);
    EXPECT_EQ(dump["levels"][0]["locked"], false);
    EXPECT_EQ(dump["levels"][1]["locked"], true);
    // The array counts from 0, so index 8 is level 9 and index 16 is level 17.
    EXPECT_EQ(dump["levels"][8]["condition"], 22);
    EXPECT_EQ(dump["levels"][16]["condition"], 45);
    ASSERT_EQ(dump["canvases"].size(), 4u);
    EXPECT_EQ(dump["canvases"][2]["name"], "LevelSelect");
    EXPECT_EQ(dump["canvases"][2]["active"], true);
    EXPECT_GT(dump["canvases"][2]["alpha"].get<float>(), 0.0f);
    EXPECT_EQ(dump["canvases"][3]["active"], false);
}

TEST(Runner, EnteringLevelOneSpendsABoltAndPlays) {
    testing_support::TempFolder data;
    const GameRun run = RunGame(data.path(), "frames 30\nenter 1\nframes 30\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Here at(0) throws when the run gave no dump, so the test fails instead of reading past the
    // end.
    const Json& dump = run.dumps.at(0);
    // A fresh game has 5 bolts, and entering the level takes one.
    EXPECT_EQ(dump["bolts"], 4);
    EXPECT_EQ(dump["states"], Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
    EXPECT_EQ(dump["run_stars"], 0);
    EXPECT_EQ(dump["crash"], false);
    EXPECT_EQ(dump["canvases"][0]["active"], true);  // the in-level display
}

TEST(Runner, PauseWritesProgressToTheDataFolder) {
    testing_support::TempFolder data;
    const GameRun run = RunGame(data.path(), "frames 30\nenter 1\nframes 3\npause\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Json stored = Json::parse(testing_support::ReadFile(data.path() / "prefs.json"));
    EXPECT_EQ(stored["bolt"], 4);
    // The time is stored as decimal text, not as a JSON number, so the expected value must be a
    // string too.
    EXPECT_EQ(stored["bolt_time"], std::to_string(kClock));
    for (int i = 0; i < 24; ++i) {
        const std::string index = std::to_string(i);
        // In the stored keys levels count from 0, and 0 means unlocked: l0_lock is 0 for level 1,
        // the other 23 are 1.
        EXPECT_EQ(stored["l" + index + "_lock"], i == 0 ? 0 : 1) << i;
        EXPECT_EQ(stored["l" + index + "_start"], 0) << i;
    }
    // Two bolt keys and two keys for each of 24 levels make 50. Checking the size as well catches
    // a stray key that the lookups above would not notice.
    EXPECT_EQ(stored.size(), 2u + 48u);
}

TEST(Runner, BoltsEarnedWhileAwayAreCreditedAtStartUp) {
    testing_support::TempFolder data;
    // The file holds no level keys, so start-up must also cope with progress that is partly there.
    // The stored time lies 650 s before the clock's start, and 2 bolts must become 4. The result
    // stays below the full 5, so it shows how many bolts were earned and not just that the count
    // was topped up.
    testing_support::WriteFile(
        data.path() / "prefs.json",
        Json{{"bolt", 2}, {"bolt_time", std::to_string(kClock - 650)}}.dump());
    const GameRun run = RunGame(data.path(), "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dumps.at(0)["bolts"], 4);
}

// Nothing is stored before the stored progress has been read: a pause or a quit
// before the first frame (the start-up reads the file) leaves it as it was.
TEST(Runner, APauseOrQuitBeforeTheFirstFrameKeepsTheStoredProgress) {
    // The stored time equals the clock's start, so no time away can earn a bolt and change the
    // file. The locks and stars differ from a fresh game's, so defaults written over them would
    // show.
    Json stored{{"bolt", 3}, {"bolt_time", std::to_string(kClock)}};
    for (int i = 0; i < 24; ++i) {
        const std::string index = std::to_string(i);
        stored["l" + index + "_lock"] = i < 10 ? 0 : 1;
        stored["l" + index + "_start"] = i < 6 ? 3 : 0;
    }
    // The empty script simply runs out of input. The fourth one does play frames, so there the
    // progress is read and must come back unchanged when it is stored again.
    for (const char* script :
         {"", "pause\n", "quit\n", "pause\nresume\nframes 2\nquit\n", "resume\npause\nquit\n"}) {
        testing_support::TempFolder data;
        testing_support::WriteFile(data.path() / "prefs.json", stored.dump());
        const GameRun run = RunGame(data.path(), script);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const Json after = Json::parse(testing_support::ReadFile(data.path() / "prefs.json"));
        // Comparing the whole document catches a lost or added key as well as a changed value.
        EXPECT_EQ(after, stored) << "script: " << script;
    }
}

// Start-up chains two fades of 0.3 s: the loading screen appears, then the level
// select screen; the page state comes with the second fade's end. Frame times
// whose sum only approximates 0.3 must not cost an extra frame per fade.
TEST(Runner, FadesEndOnTheFrameThatCompletesTheirLength) {
    struct Case {
        float frameTime;
        int framesPerFade;
    };
    // The frames per fade are 0.3 s divided by the frame time, for instance 0.3 / 0.02 = 15.
    const Case cases[] = {
        {1.0f / 60.0f, 18}, {1.0f / 30.0f, 9}, {0.1f, 3}, {0.05f, 6}, {0.02f, 15}};
    for (const Case& c : cases) {
        testing_support::TempFolder data;
        std::string script;
        // A dump after every frame lets the frames be counted exactly. Three frames are spare for
        // what comes before the first fade: at 0.1 s a frame the script plays 2 * 3 + 3 = 9
        // frames, so the fade must have begun by frame 3 for its end to be seen.
        for (int i = 0; i < 2 * c.framesPerFade + 3; ++i) {
            script += "frames 1\ndump\n";
        }
        const GameRun run = RunGame(data.path(), script, {}, c.frameTime);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        int fadeStart = -1;
        int pagesFrom = -1;
        for (const Json& dump : run.dumps) {
            if (fadeStart < 0 && dump["canvases"][3]["active"] == true) {
                fadeStart = dump["frame"];
            }
            // The size is tested first because the page state is the second entry, which need not
            // be there yet.
            if (pagesFrom < 0 && dump["states"].size() == 2 &&
                dump["states"][1] == "LevelSelectPageState") {
                pagesFrom = dump["frame"];
            }
        }
        ASSERT_GE(fadeStart, 0) << c.frameTime;
        // If the page state never came, pagesFrom is still -1 and the difference is negative, so
        // this fails without a check of its own.
        EXPECT_EQ(pagesFrom - fadeStart, 2 * c.framesPerFade) << "frame time " << c.frameTime;
    }
}

// The level select screen fades in from frame 10 to 19 while the loading screen
// fades out; a level entered then fades the loading screen back in, and the old
// fade-out's end must not switch it off under the load.
TEST(Runner, ALevelEnteredWhileTheLevelSelectFadesInLoadsBehindTheLoadingScreen) {
    testing_support::TempFolder data;
    // The first dump falls on frame 12 + 12 = 24, after the old fade-out's end at 19 but still
    // during the load, which is when a stale switch-off would show.
    const GameRun run =
        RunGame(data.path(), "frames 12\nenter 1\nframes 12\ndump\nframes 60\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& loading = run.dumps[0];
    EXPECT_EQ(loading["states"], Json::parse(R"(["SceneState","LoadingState"])"));
    EXPECT_EQ(loading["canvases"][3]["active"], true);
    EXPECT_EQ(loading["canvases"][2]["active"], false);  // the level select has gone
    const Json& playing = run.dumps[1];
    EXPECT_EQ(playing["states"],
              Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
    EXPECT_EQ(playing["bolts"], 4);
}

// A command that stands for a button is refused, with a line naming it, when the
// screen in front of the player does not show that button; the run goes on.
TEST(Runner, ButtonsTheScreenDoesNotShowAreRefusedAndTheRunGoesOn) {
    const std::string play = "frames 30\nenter 1\nframes 60\n";
    struct Case {
        std::string script;
        const char* refused;  // null: accepted
        const char* states;
        int bolts;
    };
    // The bolts tell whether a level was entered: 5 if not, 4 once enter 1 has gone through. A
    // refused command must neither spend a bolt nor give one back. In the first case frame 3 is
    // too early for the level select screen, and in the fifth two frames after entering are too
    // few for the in-level display.
    const Case cases[] = {
        {"frames 3\nenter 1\n", "enter", R"(["LevelSelectState","LevelSelectPageState"])", 5},
        {"frames 30\nnext\n", "next", R"(["LevelSelectState","LevelSelectPageState"])", 5},
        {"frames 30\nrestart-level\n", "restart-level",
         R"(["LevelSelectState","LevelSelectPageState"])", 5},
        {"frames 30\nlist\n", "list", R"(["LevelSelectState","LevelSelectPageState"])", 5},
        {"frames 30\nenter 1\nframes 2\nlist\n", "list",
         R"(["SceneState","PlayingState","LevelUpdateState"])", 4},
        {play + "next\n", "next", R"(["SceneState","PlayingState","LevelUpdateState"])", 4},
        {play + "restart-level\n", "restart-level",
         R"(["SceneState","PlayingState","LevelUpdateState"])", 4},
        {play + "enter 2\n", "enter", R"(["SceneState","PlayingState","LevelUpdateState"])", 4},
        // The in-level display has a level list button of its own.
        {play + "list\n", nullptr, R"(["LevelSelectState","LevelSelectPageState"])", 4},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder data;
        // The 60 extra frames, two seconds, let a running fade or load finish, so the dump shows a
        // settled screen.
        const GameRun run = RunGame(data.path(), c.script + "frames 60\ndump\n");
        EXPECT_EQ(run.exitCode, 0) << c.script << run.errors;
        ASSERT_EQ(run.dumps.size(), 1u) << c.script;
        const Json& dump = run.dumps[0];
        EXPECT_EQ(dump["states"], Json::parse(c.states)) << c.script;
        EXPECT_EQ(dump["bolts"], c.bolts) << c.script;
        EXPECT_EQ(dump["level"], 1) << c.script;
        if (c.refused != nullptr) {
            EXPECT_NE(run.errors.find(std::string("'") + c.refused + "' is not offered"),
                      std::string::npos)
                << c.script << run.errors;
        } else {
            EXPECT_EQ(run.errors.find("is not offered"), std::string::npos) << run.errors;
        }
    }
}

// Once a level is being entered, the photographs fading out take no more taps:
// no second bolt, no second load, no other level.
TEST(Runner, TapsOnPhotographsWhileALevelIsEnteredDoNothing) {
    for (const char* second : {"enter 1", "enter 2"}) {
        testing_support::TempFolder data;
        // Keys count from 0, so this unlocks level 2. Otherwise its lock alone could explain why
        // "enter 2" does nothing.
        Json stored{{"l1_lock", 0}};
        testing_support::WriteFile(data.path() / "prefs.json", stored.dump());
        // Three frames are well inside a fade of 9 frames at 1/30 s, so the second command arrives
        // while the photographs are still on their way out.
        const GameRun run = RunGame(data.path(), std::string("frames 30\nenter 1\nframes 3\n") +
                                                     second + "\nframes 60\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const Json& dump = run.dumps.at(0);
        EXPECT_EQ(dump["bolts"], 4) << second;
        EXPECT_EQ(dump["level"], 1) << second;
        EXPECT_EQ(dump["active_level"], 1) << second;
        // Collects the level numbers in load order, so a second load would show as extra entries.
        Json loaded = Json::array();
        for (const Json& level : dump["levels_loaded"]) {
            loaded.push_back(level["level"]);
        }
        EXPECT_EQ(loaded, Json::parse("[1,2,3]")) << second;
        EXPECT_EQ(dump["states"],
                  Json::parse(R"(["SceneState","PlayingState","LevelUpdateState"])"));
    }
}

TEST(Runner, ALineThatCannotBeReadStopsTheRun) {
    testing_support::TempFolder data;
    // These cover a missing, negative or garbled number, an unknown word, an extra argument,
    // numbers just outside 1 to 24, and two at or past the edge of a 32-bit int.
    for (const char* bad : {"frames", "frames -1", "frames 2x", "dance", "enter", "dump now",
                            "enter -2147483648", "enter 0", "enter 25", "enter 99999999999"}) {
        const GameRun run =
            RunGame(data.path(), std::string("# a comment\nframes 1\n") + bad + "\n");
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.errors.find("line 3"), std::string::npos) << run.errors;
    }
    // A trailing comment and an empty line are accepted, and quit ends the reading: the last line
    // would otherwise give exit code 2.
    const GameRun commented = RunGame(data.path(), "frames 2 # two frames\n\nquit\nnot read\n");
    EXPECT_EQ(commented.exitCode, 0) << commented.errors;
}

// With drawing, a screen past what the GL draws is refused with its line: it would reach
// the driver (which smashes its stack) or the picture (which cannot be allocated).
TEST(Runner, AScreenLargerThanTheDrawingCanHoldIsRefused) {
    testing_support::TempFolder data;
    headless::HeadlessOptions options;
    options.dataDir = data.path();
    options.clockStart = runner_testing::kClock;
    options.assetRoots = game_testing::TestAssetRoots();
    // Built by hand in the order RunGame uses, with the game installed before the backend starts,
    // because the script needs hooks.
    headless::HeadlessBackend backend(options);
    qt::InstallGame({});
    ASSERT_TRUE(backend.Start());
    runner::ScriptHooks hooks;
    hooks.maxScreenWidth = 4096;
    hooks.maxScreenHeight = 2048;
    // One pixel too wide, one too high, and a size whose product, 2^31, no longer fits a signed
    // 32-bit int.
    for (const char* line : {"screen 4097 100", "screen 100 2049", "screen 1073741824 2"}) {
        std::istringstream script(std::string("screen 4096 2048\nframes 1\n") + line + "\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runner::RunScript(backend, script, out, err, hooks), 2) << line;
        EXPECT_NE(err.str().find("script line 3: " + std::string(line) +
                                 " is larger than the 4096 x 2048 this GL draws"),
                  std::string::npos)
            << err.str();
    }
}

TEST(Runner, OptionsAreCheckedBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
    };
    // The clock is tried at its last accepted second and one past it. A data folder may be
    // missing, but the levels path must be an existing folder: /dev/null exists and is still
    // refused.
    const Case cases[] = {
        {{"--headless"}, true},
        {{"--headless", "--fixed-dt", "0.02", "--clock", "100", "--script", "-"}, true},
        {{}, false},
        {{"--headless", "--fixed-dt", "0"}, false},
        {{"--headless", "--fixed-dt", "fast"}, false},
        {{"--headless", "--clock", "-5"}, false},
        {{"--headless", "--clock", "315537897599"}, true},  // 9999-12-31 23:59:59
        {{"--headless", "--clock", "315537897600"}, false},
        {{"--headless", "--clock", "9223372036854775807"}, false},
        {{"--headless", "--data-dir"}, false},
        {{"--headless", "--window"}, false},
        // An empty name would quietly be the player's own folder; missing levels, 24 empty.
        {{"--headless", "--data-dir", ""}, false},
        {{"--headless", "--data-dir", "/nonexistent/quarterturn-data"}, true},
        {{"--headless", "--levels", ""}, false},
        {{"--headless", "--levels", "/nonexistent"}, false},
        {{"--headless", "--levels", "/dev/null"}, false},
        {{"--headless", "--levels", "/tmp"}, true},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        const auto options = runner::ParseArguments(c.arguments, err);
        EXPECT_EQ(options.has_value(), c.accepted) << err.str();
        if (!c.accepted) {
            EXPECT_NE(err.str().find("usage:"), std::string::npos);
        }
    }
    std::ostringstream err;
    const auto options =
        runner::ParseArguments({"--headless", "--fixed-dt", "0.02", "--clock", "100"}, err);
    // Stops here if parsing failed, because the lines below dereference the optional.
    ASSERT_TRUE(options);
    EXPECT_FLOAT_EQ(options->headless.fixedDeltaTime, 0.02f);
    EXPECT_EQ(options->headless.clockStart, 100);
}

}  // namespace
