// The shipped campaign: every level proven by the checker with three stars, and
// the whole game played in one run through the runner with the checker's plans.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(CampaignTest, EveryShippedLevelIsProvenWithThreeStarsAndAsksSomethingOfThePlayer) {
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
        EXPECT_TRUE(report.Proven()) << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_EQ(report.bestStars, 3);
        EXPECT_GE(report.plan.size(), 2u);
        for (const std::string& warning : report.warnings) {
            for (const char* poor :
                 {"single tap", "never has to wait", "never turned nor driven on"}) {
                EXPECT_EQ(warning.find(poor), std::string::npos) << warning;
            }
        }
        starsBefore9 += level < 9 ? report.bestStars : 0;
        starsBefore17 += level < 17 ? report.bestStars : 0;
    }
    // The star gates bite only a player who skipped stars.
    EXPECT_GE(starsBefore9, 22);
    EXPECT_GE(starsBefore17, 45);
}

// The runner commands that play one level from where the car stands at its start, with
// its lines from `beginLine` on the grid, until its level-complete panel shows.
std::string PlayLevel(const LevelReport& report, int beginLine) {
    const int lastTap = report.plan.empty() ? 0 : report.plan.back().frame;
    const int rest = static_cast<int>(report.carSeconds / kFrameSeconds) - lastTap;
    return checker::PlanScript(report.plan, beginLine) + "frames " + std::to_string(rest + 90) +
           "\ndump\n";
}

int LineCount(int level) {
    const Json description = Json::parse(testing_support::ReadFile(LevelFile(level)));
    return static_cast<int>(description["lines"].size());
}

TEST(CampaignTest, TheWholeGamePlaysThroughInOneRunFromAFreshDataFolder) {
    checker::CheckOptions options = Options();
    options.attemptsAfterProof = 0;  // any three-star plan will do here
    const std::vector<LevelReport> reports = CheckCampaign(options);
    for (const LevelReport& report : reports) {
        ASSERT_TRUE(report.Proven()) << report.name;
    }

    // Levels 9 and 17 are entered from the level list, through their star gates, with a
    // bolt each; every other level follows on through the panel's next-level button.
    std::string script = "frames 30\ndump\nenter 1\nframes 60\ndump\n";
    int beginLine = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (level == 9 || level == 17) {
            script +=
                "list\nframes 45\ndump\nenter " + std::to_string(level) + "\nframes 60\ndump\n";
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
