// The level-complete panel end to end: the level number, the stars lit in turn
// with their coin sounds, and whether next may be taken.
#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace screens_testing {
namespace {

// Stars on lines 1 and 2, nothing in the way: the level ends with two stars.
constexpr const char* kTwoStars = R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P",
    "P . S0 . P"], "stars": [[2, 1], [2, 2]]})";

class LevelPanelScreenTest : public ScreensTest {
  protected:
    // Plays level `level` to its end and dumps every frame of the panel's first 2 s.
    GameRun FinishLevel(int level, const std::string& text, Progress progress) {
        progress.unlocked.push_back(level);
        Store(progress);
        UseLevels({{level, text}, {level + 1, kPlainLevel}, {level + 2, kPlainLevel}});
        std::string script = "frames 30\nclick Photo" + std::to_string(level) + "\n";
        for (int i = 0; i < 40; ++i) {
            script += "frames 15\ndump\n";
        }
        return Play(script + EveryFrame(60));
    }
    static std::size_t PanelShown(const std::vector<Json>& dumps) {
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            if (State(dumps[i], 1) == "LevelPanelState") {
                return i;
            }
        }
        return dumps.size();
    }
};

TEST_F(LevelPanelScreenTest, TheLevelNumberReadsWithTwoDigits) {
    for (const auto& [level, expected] : {std::pair{3, "03"}, std::pair{12, "12"}}) {
        const GameRun run = FinishLevel(level, kPlainLevel, {});
        const std::size_t shown = PanelShown(run.dumps);
        ASSERT_LT(shown, run.dumps.size()) << level;
        EXPECT_EQ(Panel(run.dumps.back())["level_text"], expected);
    }
}

TEST_F(LevelPanelScreenTest, StarsLightInTurnAndNextFollowsTheRunAndTheRequirement) {
    struct Case {
        const char* what;
        int level;
        const char* text;
        Progress progress;
        int lit;
        bool next;
    };
    const std::vector<Case> cases = {
        // A run without stars never offers next, whatever the total.
        {"no star", 1, kPlainLevel, {.stars = {{5, 3}, {6, 3}}}, 0, false},
        {"two stars", 1, kTwoStars, {}, 2, true},
        // Level 9 needs 22 stars in all; 2 + 15 is short of it.
        {"short of the next level's stars",
         8,
         kTwoStars,
         {.stars = {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
         2,
         false},
        {"enough for the next level",
         8,
         kTwoStars,
         {.stars = {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun run = FinishLevel(c.level, c.text, c.progress);
        const std::size_t shown = PanelShown(run.dumps);
        ASSERT_LT(shown, run.dumps.size());
        const Json& last = Panel(run.dumps.back());
        int lit = 0;
        for (const Json& slot : last["lit"]) {
            lit += slot.get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(last["next_interactable"], c.next);
        // A disabled next shows the button's disabled colour on its icon.
        const float iconRed = last["next_icon"][0].get<float>();
        EXPECT_EQ(iconRed == 1.0f, c.next);
        // Stars light one at a time: slot 0 before slot 1, never slot 2 here.
        std::size_t first = run.dumps.size();
        std::size_t second = run.dumps.size();
        for (std::size_t i = shown; i < run.dumps.size(); ++i) {
            const Json& slots = Panel(run.dumps[i])["lit"];
            EXPECT_FALSE(slots[2].get<bool>());
            if (slots[0].get<bool>() && first == run.dumps.size()) {
                first = i;
            }
            if (slots[1].get<bool>() && second == run.dumps.size()) {
                second = i;
                EXPECT_TRUE(slots[0].get<bool>());
            }
        }
        if (c.lit == 2) {
            ASSERT_LT(second, run.dumps.size());
            // A 0.35 s pop and a 0.2 s wait lie between two stars.
            EXPECT_NEAR(Time(run.dumps[second]) - Time(run.dumps[first]), 0.55f, 0.08f);
        }
    }
}

}  // namespace
}  // namespace screens_testing
