// The level checker on small levels written by the test: what it proves, what it
// refuses and why, and that the plan it prints plays the level through the runner.
#include "checker/level_checker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using checker::LevelReport;
using platform::Json;

// Column 2 carries the road; lines 1 and 3 stand across it until tapped.
constexpr const char* kTwoClosedTiles = R"({"lines": [
    "P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"],
    "stars": [[2, 1], [2, 2], [2, 3]]})";

// The straight road after a level: every level is left into the next one's start.
constexpr const char* kLeadOut = R"({"lines": ["P . S0 . P", "P . S0 . P"]})";

// Each test gets its own fixture and so its own temporary folder. Files written by Check stay
// there until the test ends, which lets a test add a second level beside the first or hand the
// whole folder to the runner.
class LevelCheckerTest : public ::testing::Test {
  protected:
    // Writes the text as a level file and checks that one file. Loops over cases call this with
    // the default name, so each case replaces the level01.json of the case before it.
    LevelReport Check(const std::string& text, const std::string& name = "level01.json") {
        const std::filesystem::path file = levels_.path() / name;
        testing_support::WriteFile(file, text);
        return checker::CheckLevel(file, Options());
    }
    static checker::CheckOptions Options() {
        checker::CheckOptions options;
        options.assetRoots = game_testing::TestAssetRoots();
        return options;
    }
    // Matches by substring, so a test states only the telling part of a fault or warning. An empty
    // list mentions nothing and gives false.
    static bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
        for (const std::string& line : lines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    testing_support::TempFolder levels_;
};

TEST_F(LevelCheckerTest, ProvesASmallLevelWithTheTapsWhereTheCarWaits) {
    const LevelReport report = Check(kTwoClosedTiles);
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // the empty fault list of a proven level.
    ASSERT_TRUE(report.Proven()) << report.faults.front();
    EXPECT_EQ(report.bestStars, 3);
    // Has to stop the test on failure, because the two references below index the plan directly.
    ASSERT_EQ(report.plan.size(), 2u);
    const checker::PlanTap& first = report.plan[0];
    const checker::PlanTap& second = report.plan[1];
    EXPECT_EQ(std::pair(first.column, first.line), std::pair(2, 1));
    EXPECT_EQ(std::pair(second.column, second.line), std::pair(2, 3));
    // The car waits for each tap as long as the player likes: the window reaches as far as
    // it is looked for, and the tap played is its middle.
    for (const checker::PlanTap& tap : report.plan) {
        EXPECT_EQ(tap.moment, runner::CarMoment::Stands);
        EXPECT_FLOAT_EQ(tap.earliestSeconds, 0.0f);
        EXPECT_NEAR(tap.latestSeconds, 1.0f, 0.05f);
        EXPECT_NEAR(tap.delaySeconds, 0.5f, 0.05f);
    }
    EXPECT_EQ(checker::DescribeMoment(first), "between 0 and 1 s after the car stands at (2, 0)");
    EXPECT_EQ(checker::DescribeMoment(second), "between 0 and 1 s after the car stands at (2, 2)");
    EXPECT_TRUE(report.figures.fewestProven);
    EXPECT_EQ(report.figures.fewestPlans, 1);
    // Both tiles could as well be turned before the car leaves, (2, 3) first.
    EXPECT_TRUE(report.figures.isStatic);
    // Five lines at a car speed of 1 to 1.35, with two waits of about half a second.
    EXPECT_GT(report.carSeconds, 4.0f);
    // Five lines take about 3.7 to 5 s at those speeds, and the waits add about 1 s, so roughly
    // 4.7 to 6 s is expected; the bounds leave room on both sides.
    EXPECT_LT(report.carSeconds, 11.0f);
    // Being static is a warning and not a fault: the level is still proven, and this is the one
    // remark it gets.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("static"), std::string::npos) << report.warnings[0];
}

TEST_F(LevelCheckerTest, RefusesLevelsThatCannotBeFinishedWithEveryStar) {
    struct Case {
        const char* what;
        const char* level;
        const char* fault;
        // The most stars that a plan finishing the level collects, or -1 when no plan finishes it
        // or the file is not accepted. A level with one unreachable star out of three gives 2.
        int bestStars;
    };
    // In the case with a single star the best plan collects everything there is, 1 of 1, and the
    // level is still refused.
    const Case cases[] = {
        {"a road that never reaches the last line",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . P . P", "P S0 S0 . P"],
             "stars": [[2, 1], [2, 3], [1, 3]]})",
         "no plan of taps takes the car over the last line", -1},
        {"a star on a tile no road leads to",
         R"({"lines": ["P . S0 . P", "S1 . S1 . P", "P . S0 . P"],
             "stars": [[2, 1], [2, 2], [0, 1]]})",
         "the star at (0, 1) was collected by no plan", 2},
        {"a star another car crushes first",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "S1 S1 S0 . P", "P . S0 . P"],
             "cars": [{"at": [0, 2], "facing": "+x"}],
             "stars": [[2, 1], [1, 2], [2, 3]]})",
         "the star at (1, 2) was collected by no plan", 2},
        {"fewer stars than the panel shows",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P"], "stars": [[2, 1]]})",
         "holds 1 stars", 1},
        {"a file the importer refuses",
         R"({"lines": ["P . S0 . P", "P . S1 . P"], "stars": [[2, 1]], "colour": "red"})",
         "expected", -1},
        {"a file that is no JSON", R"({"lines": ["P . S0 . P")", "level01.json", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelReport report = Check(c.level);
        EXPECT_FALSE(report.Proven());
        // The reason is checked as well as the refusal, since a level turned down for some other
        // fault would otherwise pass unnoticed.
        EXPECT_TRUE(Mentions(report.faults, c.fault));
        EXPECT_EQ(report.bestStars, c.bestStars)
            << (report.faults.empty() ? "" : report.faults.back());
    }
}

TEST_F(LevelCheckerTest, FlagsWhatMakesAPoorPuzzleWithoutRefusingIt) {
    struct Case {
        const char* what;
        const char* level;
        // Must list a fragment for every warning expected, because the number of warnings is
        // compared too and an extra one fails the case.
        std::vector<std::string> warnings;
    };
    // The last two levels differ only in the decoys entry: naming (0, 3) there removes the
    // unused-tile warning and takes the count from two to one.
    const Case cases[] = {
        {"one tap before the car leaves",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S0 . P"],
             "stars": [[2, 1], [2, 2], [2, 3]]})",
         {"the plan is a single tap", "static: every star can be made with all the taps"}},
        {"a road tile nothing uses",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "S1 . S1 . P", "P . S0 . P"],
             "stars": [[2, 1], [2, 2], [2, 3]]})",
         {"the tile at (0, 3) is never turned nor driven on", "static"}},
        {"the same tile marked a decoy",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "S1 . S1 . P", "P . S0 . P"],
             "stars": [[2, 1], [2, 2], [2, 3]], "decoys": [[0, 3]]})",
         {"static"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelReport report = Check(c.level);
        EXPECT_TRUE(report.Proven()) << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_EQ(report.warnings.size(), c.warnings.size());
        for (const std::string& warning : c.warnings) {
            EXPECT_TRUE(Mentions(report.warnings, warning)) << warning;
        }
    }
}

TEST_F(LevelCheckerTest, ThePrintedPlanReplayedThroughTheRunnerFinishesTheLevel) {
    // A detour around a station, another car to let off the road first, a board.
    const char* level = R"({"lines": [
        "P . S0 . P", "P . S1 . P", "P . S1 S0 S1", ". C2 C0 S1 .", ". C3 C2 . .", "P . S0 . P"],
        "cars": [{"at": [2, 2], "facing": "+x"}], "stations": [{"at": [3, 3]}],
        "boards": [[1, 4]], "stars": [[2, 1], [1, 3], [2, 4]], "decoys": [[3, 3]]})";
    const LevelReport report = Check(level);
    ASSERT_TRUE(report.Proven()) << report.faults.front();
    EXPECT_GE(report.plan.size(), 5u);

    // The runner is given the folder, where the level01.json written by Check still lies, so only
    // the level that follows it is added.
    testing_support::WriteFile(levels_.path() / "level02.json", kLeadOut);
    testing_support::TempFolder data;
    const runner_testing::GameRun run =
        runner_testing::RunGame(data.path(),
                                "frames 30\nenter 1\nframes 60\n" +
                                    checker::PlanScript(report.plan, 0) + "frames 300\ndump\n",
                                levels_.path());
    // Checked before the dumps, so that a failed run reports its own errors and not just a missing
    // dump.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& dump = run.dumps[0];
    EXPECT_EQ(dump["states"], Json::parse(R"(["SceneState","LevelPanelState"])"));
    // The stars of this run and the stars recorded for the level are separate values; entry 0 of
    // the list is level 1.
    EXPECT_EQ(dump["run_stars"], 3);
    EXPECT_EQ(dump["levels"][0]["stars"], 3);
    EXPECT_FALSE(dump["crash"].get<bool>());
}

TEST_F(LevelCheckerTest, ChecksAFolderAndExitsNonZeroWhenALevelIsNotProven) {
    testing_support::WriteFile(levels_.path() / "level01.json", kTwoClosedTiles);
    std::ostringstream good;
    EXPECT_EQ(checker::CheckLevels(levels_.path(), Options(), good), 0);
    EXPECT_NE(good.str().find("level01.json: proven, 3 of 3 stars; fewest taps: 2"),
              std::string::npos)
        << good.str();
    EXPECT_NE(good.str().find("1 levels, 1 proven, 0 not"), std::string::npos);

    testing_support::WriteFile(levels_.path() / "level02.json",
                               R"({"lines": ["P . S0 . P", "P . P . P", "P . S0 . P"]})");
    std::ostringstream bad;
    EXPECT_EQ(checker::CheckLevels(levels_.path(), Options(), bad), 1);
    EXPECT_NE(bad.str().find("level02.json: NOT proven"), std::string::npos) << bad.str();
    EXPECT_NE(bad.str().find("2 levels, 1 proven, 1 not"), std::string::npos);

    // A folder without levels also gives 1, so a mistaken path does not count as success.
    std::ostringstream empty;
    testing_support::TempFolder nothing;
    EXPECT_EQ(checker::CheckLevels(nothing.path(), Options(), empty), 1);
}

}  // namespace
