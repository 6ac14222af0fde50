// The random player's short seeded run over the shipped levels finds nothing; each of its
// checks fires on a fault planted in the play.
#include "runner/random_player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using random_player::Options;
using random_player::PlantedFault;
using random_player::Report;

std::string Findings(const Report& report) {
    std::string text;
    for (const random_player::Finding& finding : report.findings) {
        text += random_player::Describe(finding) + "\n";
    }
    return text;
}

TEST(RandomPlayerTest, ASeededRunOverTheShippedLevelsFindsNothing) {
    Options options;
    options.seed = 20270104;
    options.games = 24;  // each shipped level once, at 1/60, 1/30 and 0.1 s in turn
    options.secondsPerGame = 12.0f;
    options.frameTimes = {1.0f / 30.0f, 0.1f, 1.0f / 60.0f};
    const Report report = random_player::Play(options);
    EXPECT_EQ(report.games, 24);
    EXPECT_GT(report.tapsChecked, 100) << "taps on tiles that could turn";
    EXPECT_GT(report.carPairsChecked, 0);
    EXPECT_TRUE(report.findings.empty()) << Findings(report);
}

TEST(RandomPlayerTest, EachCheckFiresOnAPlantedFault) {
    struct Case {
        PlantedFault fault;
        int level;  // one that shows it: other cars, or a lift
        const char* check;
    };
    // Level 4 has a car of its own, level 10 a lift that a car holds up.
    const Case cases[] = {
        {PlantedFault::TapLandsOnTheTileBeyond, 1, "tap"},
        {PlantedFault::CarsOverlap, 4, "pass-through"},
        {PlantedFault::CarFloatsOverLift, 10, "float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        Options options;
        options.seed = 7;
        options.games = 1;
        options.levels = {c.level};
        options.secondsPerGame = 6.0f;
        options.frameTimes = {1.0f / 30.0f};
        options.fault = c.fault;
        const Report report = random_player::Play(options);
        ASSERT_FALSE(report.findings.empty());
        for (const random_player::Finding& finding : report.findings) {
            EXPECT_EQ(finding.check, c.check) << random_player::Describe(finding);
        }
    }
}

}  // namespace
