// The shipped campaign: every level proven by the checker with three stars, and
// the whole game played in one run through the runner with the checker's plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checker/level_checker.h"
#include "game/game_fixture.h"
#include "platform/core/json.h"
#include "runner/run_game.h"
#include "testing/temp_folder.h"

namespace {

using checker::LevelReport;
using platform::Json;

constexpr int kLevelCount = 24;
constexpr float kFrameSeconds = 1.0f / 30.0f;

std::filesystem::path ShippedLevels() {
    return game_testing::TestAssetRoots().front() / "Levels";
}

std::filesystem::path LevelFile(int level) {
    std::string name = "level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    return ShippedLevels() / (name + ".json");
}

std::vector<LevelReport> CheckCampaign(const checker::CheckOptions& options) {
    std::vector<LevelReport> reports;
    for (int level = 1; level <= kLevelCount; ++level) {
        reports.push_back(checker::CheckLevel(LevelFile(level), options));
    }
    return reports;
}

checker::CheckOptions Options() {
    checker::CheckOptions options;
    options.assetRoots = game_testing::TestAssetRoots();
    return options;
}

// The campaign's proofs play each level some hundred times: about a minute of one core in
// the release build, many times that unoptimised or under the sanitizers, where the
// checker's own tests on small levels stand for them.
#ifdef NDEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

// The level as the only level of a folder, followed by the straight road any next level
// starts with, as the checker plays it.
void WriteAlone(int level, const std::filesystem::path& dir) {
    testing_support::WriteFile(dir / "level01.json", testing_support::ReadFile(LevelFile(level)));
    testing_support::WriteFile(dir / "level02.json", R"({"lines": ["P . S0 . P", "P . S0 . P"]})");
}

// Every level proven with three stars, and every printed plan played again here by the
// runner at each frame time, as printed and with each tap a frame early and a frame late,
// one fresh game a frame time (the panel's restart between the runs): three stars each
// time.
TEST(CampaignTest, EveryShippedLevelIsProvenAndItsPrintedPlanHoldsAtEveryFrameTime) {
    if (!kReleaseBuild) {
        GTEST_SKIP() << "the campaign is proven in the release build";
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedLevels())) {
        files.push_back(entry.path().filename());
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kLevelCount));

    const std::vector<LevelReport> reports = CheckCampaign(Options());
    int starsBefore9 = 0;
    int starsBefore17 = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelReport& report = reports[static_cast<std::size_t>(level - 1)];
        SCOPED_TRACE(report.name);
        ASSERT_TRUE(report.Proven()) << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_EQ(report.bestStars, 3);
        EXPECT_GE(report.plan.size(), 2u);
        starsBefore9 += level < 9 ? report.bestStars : 0;
        starsBefore17 += level < 17 ? report.bestStars : 0;

        testing_support::TempFolder levels;
        WriteAlone(level, levels.path());
        for (const runner_testing::FrameTime& frame : runner_testing::kFrameTimes) {
            SCOPED_TRACE(std::string("frames of ") + frame.name + " s");
            std::string script = "frames " +
                                 std::to_string(static_cast<int>(std::ceil(1.0f / frame.seconds))) +
                                 "\nenter 1\nwait-car stands 2 0\n";
            const int variants = 1 + 2 * static_cast<int>(report.plan.size());
            for (int variant = 0; variant < variants; ++variant) {
                const int shifted = (variant - 1) / 2;
                const int shift = variant == 0 ? 0 : (variant % 2 == 1 ? -1 : 1);
                script += (variant > 0 ? "restart-level\nwait-car stands 2 0\n" : "") +
                          checker::PlanScript(report.plan, 0, frame.seconds,
                                              variant == 0 ? -1 : shifted, shift) +
                          runner_testing::FramesFor(report.carSeconds + 3.0f, frame.seconds) +
                          "dump\n";
            }
            testing_support::TempFolder data;
            const runner_testing::GameRun run =
                runner_testing::RunGame(data.path(), script, levels.path(), frame.seconds);
            ASSERT_EQ(run.exitCode, 0) << run.errors;
            ASSERT_EQ(run.dumps.size(), static_cast<std::size_t>(variants));
            for (int variant = 0; variant < variants; ++variant) {
                const Json& end = run.dumps[static_cast<std::size_t>(variant)];
                EXPECT_EQ(end["states"], Json::parse(R"(["SceneState","LevelPanelState"])"))
                    << "run " << variant;
                EXPECT_EQ(end["run_stars"], 3) << "run " << variant;
            }
        }
    }
    // The star gates bite only a player who skipped stars.
    EXPECT_GE(starsBefore9, 22);
    EXPECT_GE(starsBefore17, 45);
}

// The runner commands that play one level from where the car stands at its start, with
// its lines from `beginLine` on the grid, until its level-complete panel shows.
std::string PlayLevel(const LevelReport& report, int beginLine) {
    // The car's time from the start covers what is left after the last tap.
    return checker::PlanScript(report.plan, beginLine) +
           runner_testing::FramesFor(report.carSeconds + 3.0f, kFrameSeconds) + "dump\n";
}

int LineCount(int level) {
    const Json description = Json::parse(testing_support::ReadFile(LevelFile(level)));
    return static_cast<int>(description["lines"].size());
}

TEST(CampaignTest, TheWholeGamePlaysThroughInOneRunFromAFreshDataFolder) {
    if (!kReleaseBuild) {
        GTEST_SKIP() << "the campaign is proven in the release build";
    }
    const std::vector<LevelReport> reports = CheckCampaign(Options());
    for (const LevelReport& report : reports) {
        ASSERT_TRUE(report.Proven()) << report.name;
    }

    // Levels 9 and 17 are entered from the level list, through their star gates, with a
    // bolt each; every other level follows on through the panel's next-level button.
    // The level's cars drive from the moment it shows: each plan starts when the car
    // first stands at the level's start.
    std::string script = "frames 30\ndump\nenter 1\nwait-car stands 2 0\ndump\n";
    int beginLine = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (level == 9 || level == 17) {
            script += "list\nframes 45\ndump\nenter " + std::to_string(level) +
                      "\nwait-car stands 2 0\ndump\n";
            beginLine = 0;
        } else if (level > 1) {
            script += "next\n";
        }
        script += "# level " + std::to_string(level) + " from line " + std::to_string(beginLine) +
                  "\n" + PlayLevel(reports[static_cast<std::size_t>(level - 1)], beginLine);
        beginLine += LineCount(level);
    }
    script += "pause\n";

    testing_support::TempFolder data;
    const runner_testing::GameRun run = runner_testing::RunGame(data.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Two dumps around the first entry, two around each of the other two, one a level.
    ASSERT_EQ(run.dumps.size(), static_cast<std::size_t>(2 + 2 * 2 + kLevelCount));

    std::size_t next = 0;
    auto expectEntered = [&](int level) {
        const Json& before = run.dumps[next++];
        const Json& after = run.dumps[next++];
        EXPECT_EQ(after["level"], level);
        EXPECT_EQ(after["bolts"].get<int>(), before["bolts"].get<int>() - 1);
    };
    expectEntered(1);
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level == 9 || level == 17) {
            expectEntered(level);
        }
        const Json& finished = run.dumps[next++];
        EXPECT_EQ(finished["level"], level);
        EXPECT_EQ(finished["states"], Json::parse(R"(["SceneState","LevelPanelState"])"));
        EXPECT_EQ(finished["run_stars"], 3);
        EXPECT_FALSE(finished["crash"].get<bool>());
    }

    const Json& last = run.dumps.back();
    EXPECT_EQ(last["stars_total"], 3 * kLevelCount);
    for (const Json& record : last["levels"]) {
        EXPECT_FALSE(record["locked"].get<bool>());
        EXPECT_EQ(record["stars"], 3);
    }
    // Three bolts were spent; the game gives one back for every 301 s of play.
    const float played = last["time"].get<float>();
    EXPECT_GT(played, 301.0f);
    EXPECT_GT(last["bolts"].get<int>(), 5 - 3);

    const Json stored = Json::parse(testing_support::ReadFile(data.path() / "prefs.json"));
    for (int i = 0; i < kLevelCount; ++i) {
        EXPECT_EQ(stored["l" + std::to_string(i) + "_lock"], 0) << i;
        EXPECT_EQ(stored["l" + std::to_string(i) + "_start"], 3) << i;
    }
}

}  // namespace
