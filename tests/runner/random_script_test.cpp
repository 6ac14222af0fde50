// Random scripts, seeded: commands a careless player (and a careless script writer) would
// give, in any order, on the shipped levels. Whatever they do, the run ends with a code the
// runner promises, every snapshot holds bolts and stars within their bounds, and what the
// game stored reads back at the next start without a warning.
//
// QT_RANDOM_SCRIPT_SEED=N runs that seed alone (and QT_RANDOM_SCRIPT_LINES its length),
// to explore beyond the seeds kept here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/prefs/file_storage.h"
#include "platform/prefs/settings_store.h"
#include "runner/run_game.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;
using runner_testing::GameRun;
using runner_testing::RunGame;

// Draws from mt19937 by hand: the standard distributions differ between libraries, and a
// seed must give the same script in every build.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // From 0 to count - 1.
    int Below(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    int Between(int lowest, int highest) { return lowest + Below(highest - lowest + 1); }

  private:
    std::mt19937 engine_;
};

std::string Point(Dice& dice) {
    return std::to_string(dice.Between(-20, 1100)) + " " + std::to_string(dice.Between(-20, 1940));
}

std::string RandomLine(Dice& dice) {
    static const char* const kNames[] = {"Restart", "LevelList", "ShopButton", "Next",
                                         "Photo1",  "Photo2",    "Photo9",     "Sound",
                                         "Bolts",   "Ads",       "Close",      "Nothing"};
    static const char* const kAds[] = {"ready", "unready", "finish", "skip", "fail"};
    switch (dice.Below(16)) {
        case 0:
        case 1:
            return "frames " + std::to_string(dice.Between(0, 40));
        case 2:
            return "tap " + Point(dice);
        case 3:
            return "tap-cell " + std::to_string(dice.Between(-1, 5)) + " " +
                   std::to_string(dice.Between(-1, 12));
        case 4:
            return "enter " + std::to_string(dice.Between(1, 24));
        case 5:
            return std::string("click ") + kNames[dice.Below(12)];
        case 6:
            return "drag " + Point(dice) + " " + Point(dice) + " " +
                   std::to_string(dice.Between(1, 12));
        case 7:
            return std::string("ads ") + kAds[dice.Below(5)];
        case 8:
            return dice.Below(2) == 0 ? "pause" : "resume";
        case 9:
            // Odd screens too: one pixel high or wide.
            return "screen " + std::to_string(dice.Below(3) == 0 ? 1 : dice.Between(1, 1200)) +
                   " " + std::to_string(dice.Below(3) == 0 ? 1 : dice.Between(1, 2000));
        case 10:
            return dice.Below(2) == 0 ? "press " + Point(dice) : "release " + Point(dice);
        case 11:
            return "move " + Point(dice);
        case 12: {
            static const char* const kButtons[] = {"restart-level", "next", "list"};
            return kButtons[dice.Below(3)];
        }
        case 13:
            return "dump";
        case 14:
            return "# a comment " + std::to_string(dice.Below(1000));
        default:
            return "frames 1 # the game moves on";
    }
}

// Something the runner cannot read; it ends the run with exit code 2.
std::string UnreadableLine(Dice& dice) {
    std::string line = "x";
    for (int i = dice.Between(0, 40); i > 0; --i) {
        line += static_cast<char>(dice.Between(1, 255));
    }
    return line;
}

std::string RandomScript(std::uint32_t seed, int lines, bool& endsUnreadable) {
    Dice dice(seed);
    std::string script = "frames 30\n";
    for (int i = 0; i < lines; ++i) {
        script += RandomLine(dice) + "\n";
    }
    endsUnreadable = dice.Below(4) == 0;
    if (endsUnreadable) {
        std::string line = UnreadableLine(dice);
        for (char& c : line) {
            c = c == '\n' ? ' ' : c;
        }
        script += line + "\n";
    }
    return script + "dump\n";
}

void ExpectWithinBounds(const Json& dump) {
    const int bolts = dump.at("bolts").get<int>();
    EXPECT_GE(bolts, 0);
    EXPECT_LE(bolts, 5);
    int total = 0;
    ASSERT_EQ(dump.at("levels").size(), 24u);
    for (const Json& level : dump.at("levels")) {
        const int stars = level.at("stars").get<int>();
        EXPECT_GE(stars, 0);
        EXPECT_LE(stars, 3);
        total += stars;
    }
    EXPECT_EQ(dump.at("stars_total").get<int>(), total);
    EXPECT_EQ(dump.at("levels")[0].at("locked"), false);
}

void PlayRandomScript(std::uint32_t seed, int lines) {
    bool endsUnreadable = false;
    const std::string script = RandomScript(seed, lines, endsUnreadable);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", script:\n" + script);
    testing_support::TempFolder data;
    const GameRun run = RunGame(data.path(), script);
    ASSERT_EQ(run.exitCode, endsUnreadable ? 2 : 0) << run.errors;
    for (const Json& dump : run.dumps) {
        ExpectWithinBounds(dump);
    }
    // What the game stored (at its pauses and its end) is read whole at the next start.
    if (std::filesystem::exists(data.path() / "prefs.json")) {
        testing_support::LogCapture log;
        platform::FileStorage storage(data.path());
        platform::SettingsStore store(storage);
        store.Load();
        for (const auto& line : log.lines()) {
            ADD_FAILURE() << "the stored progress read back with: " << line.text;
        }
        const int bolts = store.GetInt("bolt", -1);
        EXPECT_GE(bolts, 0);
        EXPECT_LE(bolts, 5);
    }
}

TEST(RandomScripts, AnyOrderOfCommandsKeepsTheGameWithinItsBounds) {
    if (const char* seed = std::getenv("QT_RANDOM_SCRIPT_SEED"); seed != nullptr && *seed) {
        const char* lines = std::getenv("QT_RANDOM_SCRIPT_LINES");
        PlayRandomScript(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)),
                         lines != nullptr && *lines ? std::atoi(lines) : 200);
        return;
    }
    // A short run for every build, the sanitizers' too.
    for (std::uint32_t seed : {1u, 2u, 3u, 17u}) {
        PlayRandomScript(seed, 80);
    }
}

}  // namespace
