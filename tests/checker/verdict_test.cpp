// The checker's verdicts on small levels whose truth is known: what it must refuse, with
// the fault that names why, and what it must count. Each of these was wrong once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "checker/level_checker.h"
#include "game/game_fixture.h"
#include "testing/temp_folder.h"

namespace {

using checker::LevelReport;

checker::CheckOptions Options() {
    checker::CheckOptions options;
    options.assetRoots = game_testing::TestAssetRoots();
    return options;
}

// The checker's report on one level file of that text, alone in its folder.
LevelReport CheckLevelText(const std::string& level) {
    testing_support::TempFolder folder;
    testing_support::WriteFile(folder.path() / "level01.json", level);
    return checker::CheckLevel(folder.path() / "level01.json", Options());
}

bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A level of `count` lines, its road straight down the middle column, the tiles of lines
// 1 and 3 across it.
std::string StraightLevel(int count) {
    std::string lines;
    for (int line = 0; line < count; ++line) {
        lines += std::string(line > 0 ? ", " : "") +
                 (line == 1 || line == 3 ? "\"P . S1 . P\"" : "\"P . S0 . P\"");
    }
    return R"({"lines": [)" + lines + R"(], "stars": [[2, 1], [2, 2], [2, 3]]})";
}

TEST(CheckerVerdictTest, FaultsNameTheFileThePlaceAndWhy) {
    struct Case {
        const char* what;
        std::string level;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a key given twice: the reader kept the second list and the level passed",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"],
             "stars": [[2, 1], [2, 2], [2, 3]], "stars": [[2, 1], [2, 2], [2, 4]]})",
         {"level01.json: top level: expected each key once, \"stars\" is given twice"}},
        {"a level longer than the screen shows: line 10 was accepted",
         StraightLevel(11),
         {"line 10 lies outside the main camera's view at the level's start on a 9:16 screen",
          "lines 0 to 9 fit"}},
        {"far longer, cut off on the narrow screen too",
         StraightLevel(14),
         {"lines 10 to 13 lie outside the main camera's view at the level's start on a 9:16",
          "lines 10 to 13 lie outside the main camera's view at the level's start on a 9:19.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelReport report = CheckLevelText(c.level);
        EXPECT_FALSE(report.Proven());
        for (const std::string& fault : c.faults) {
            EXPECT_TRUE(Mentions(report.faults, fault))
                << fault << "\nfaults:\n"
                << (report.faults.empty() ? "" : report.faults.front());
        }
    }
}

// The camera stands a line higher than it once did, so that line 0 shows below the
// in-level display: ten lines fit where eleven did.
TEST(CheckerVerdictTest, TenLinesFitEveryScreen) {
    const LevelReport report = CheckLevelText(StraightLevel(10));
    EXPECT_TRUE(report.Proven()) << (report.faults.empty() ? "" : report.faults.front());
}

// Plans the search could not see: each level has a three-star plan that the checker missed
// (or printed without the slack to hold) before it looked at the level's first seconds,
// at taps ahead of time and at windows in seconds.
TEST(CheckerVerdictTest, FindsThePlansThatHoldWhereTheyAreHardToSee) {
    struct Case {
        const char* what;
        const char* level;
        int taps;
        // A tap of the plan on the player's road two cells or more ahead of the car.
        bool aheadOfTime = false;
    };
    const Case cases[] = {
        // The car on line 2 drives across (2, 2) from the level's first frame and knocks
        // its star off unless the player turns the crossing within about 1.5 s, before
        // the car in front of it is anywhere near.
        {"a race in the level's first seconds",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "S1 S1 S1 S1 S1", "P . S0 . P", "P . S1 . P"],
             "cars": [{"at": [0, 2], "facing": "+x"}], "stars": [[2, 1], [2, 2], [2, 3]],
             "decoys": [[3, 2], [4, 2]]})",
         3, true},
        // The car parked across the road leaves once its lane (3, 2) opens; its own tile
        // can be turned only once it has gone, the first free frame no plan to print.
        {"a tap that must wait for another car to leave",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S1 S0 S1", "P . S1 . P", "P . S0 . P"],
             "cars": [{"at": [2, 2], "facing": "+x"}], "stars": [[2, 1], [2, 3], [2, 4]]})",
         4},
        // Two switches raise the lift (2, 5): the car parked across the road drives over
        // one once (3, 2) turns, the other car parks on the other once (0, 4) turns. The
        // old search, which turned a tile only when a car came up to it, printed six taps
        // (one of them holding the first car back); the tiles of both cars turned from the
        // start and the last line's tile turned while the player's car is still on (2, 2)
        // make it five.
        {"a shorter plan of taps ahead of time",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S1 S0 S1", "S0 . S0 . P", "S1 . S0 . P",
                       "S0 . S0 . P", "P . S1 . P"],
             "cars": [{"at": [2, 2], "facing": "+x"}, {"at": [0, 3], "facing": "+z"}],
             "lifts": [{"at": [2, 5], "groupID": 1}],
             "switches": [{"at": [3, 2], "groupID": 1}, {"at": [0, 5], "groupID": 1}],
             "stars": [[2, 3], [2, 5], [2, 6]]})",
         5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelReport report = CheckLevelText(c.level);
        ASSERT_TRUE(report.Proven()) << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_EQ(report.bestStars, 3);
        EXPECT_EQ(report.plan.size(), static_cast<std::size_t>(c.taps));
        EXPECT_TRUE(report.figures.fewestProven);
        EXPECT_FALSE(report.figures.isStatic);
        const bool aheadOfTime =
            std::any_of(report.plan.begin(), report.plan.end(), [](const checker::PlanTap& tap) {
                return tap.column == tap.carColumn && tap.line >= tap.carLine + 2;
            });
        EXPECT_EQ(aheadOfTime, c.aheadOfTime);
        // Proven at every frame time with every tap a frame early and late: each window is
        // at least a frame either side of the tap played.
        for (const checker::PlanTap& tap : report.plan) {
            EXPECT_LE(tap.earliestSeconds, tap.delaySeconds);
            EXPECT_GE(tap.latestSeconds, tap.delaySeconds);
        }
    }
}

// Shorter plans that give every star only at some frame times, or only with a tap the
// player cannot time: the car on line 3 must cross (2, 3) first, on its way to the switch
// (4, 4) that raises the lift (2, 5) for as long as it drives over it. The checker printed
// the shorter plan (the old one, which proved at 1/30 s alone), or refused the level for
// it, though a plan of one tap more, (2, 3) turned before that car and again once it may
// pass, holds at every frame time.
TEST(CheckerVerdictTest, PrintsAPlanThatHoldsAndNamesTheShorterOneThatDoesNot) {
    struct Case {
        const char* what;
        const char* level;
        std::size_t taps;
        std::vector<std::string> warned;
    };
    const Case cases[] = {
        // From the level's first frame the car drives for the crossing. At 1/30 s two
        // taps give every star, with the crossing tapped within 0.07 s (two frames) of the
        // player's car stopping at (2, 2), but not with the first tap a frame late; at
        // 0.1 s frames no delay of the crossing gives them.
        {"a tap within 2 frames of the car stopping",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "S1 S1 S1 S1 C2", "P . S0 . S0",
                       "P . S0 . S0", "P . S0 . S0", "P . S0 . P"],
             "cars": [{"at": [0, 3], "facing": "+x"}], "switches": [{"at": [4, 4], "groupID": 1}],
             "lifts": [{"at": [2, 5], "groupID": 1}], "stars": [[2, 1], [2, 5], [2, 7]]})",
         3,
         {"the plan of 2 taps (tap (2, 1)", "does not hold", "a frame late"}},
        // The car waits for (1, 3): three taps give every star at 1/60 and 1/30 s, at no
        // delay of the last one at 0.1 s.
        {"a plan that holds at 1/60 and 1/30 s and not at 0.1 s",
         R"({"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "S1 S0 S1 S1 C2", "P . S0 . S0",
                       "P . S0 . S0", "P . S0 . P"],
             "cars": [{"at": [0, 3], "facing": "+x"}], "switches": [{"at": [4, 4], "groupID": 1}],
             "lifts": [{"at": [2, 5], "groupID": 1}], "stars": [[2, 1], [2, 5], [2, 6]]})",
         4,
         {"the plan of 3 taps (tap (2, 1)", "does not hold (the level does not end at 0.1 s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelReport report = CheckLevelText(c.level);
        ASSERT_TRUE(report.Proven()) << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_EQ(report.bestStars, 3);
        EXPECT_EQ(report.plan.size(), c.taps);
        // A plan of fewer taps gives every star: this one is the fewest found, not proven.
        EXPECT_FALSE(report.figures.fewestProven);
        for (const std::string& fragment : c.warned) {
            EXPECT_TRUE(Mentions(report.warnings, fragment))
                << fragment << "\nwarnings:\n"
                << (report.warnings.empty() ? "" : report.warnings.front());
        }
        std::ostringstream printed;
        checker::PrintReport(report, printed);
        EXPECT_NE(printed.str().find("found: " + std::to_string(c.taps)), std::string::npos)
            << printed.str();
    }
}

// Files the game fails to read were left out of the count: "1 levels, 1 proven", exit 0.
TEST(CheckerVerdictTest, EveryFileNamedLikeALevelIsCountedAndOneThatCannotBeReadFails) {
    testing_support::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    testing_support::WriteFile(dir / "level01.json", StraightLevel(5));
    std::filesystem::create_directory(dir / "level02.json");
    ASSERT_EQ(mkfifo((dir / "level03.json").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "gone.json", dir / "level04.json");
    testing_support::WriteFile(dir / "notes.txt", "not a level");

    std::ostringstream out;
    EXPECT_EQ(checker::CheckLevels(dir, Options(), out), 1);
    const std::string text = out.str();
    for (const char* expected : {"level01.json: proven", "level02.json: NOT proven",
                                 "it is a folder", "level03.json: NOT proven", "it is a FIFO",
                                 "level04.json: NOT proven", "4 levels, 1 proven, 3 not"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
