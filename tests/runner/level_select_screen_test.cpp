// The level select screen end to end: counts, photographs, taps that cannot
// enter, page drags and the sound toggle.
#include <gtest/gtest.h>

#include <cmath>

#include "screens_fixture.h"

namespace screens_testing {
namespace {

class LevelSelectScreenTest : public ScreensTest {
  protected:
    void SetUp() override { UseLevels({{1, kPlainLevel}, {2, kPlainLevel}, {3, kPlainLevel}}); }
    static const Json& Photo(const Json& dump, int level) {
        return Select(dump)["photos"][level - 1];
    }
};

// The screen has faded in by then.
constexpr const char* kShown = "frames 40\n";

TEST_F(LevelSelectScreenTest, CountsAndPhotographsOnShowing) {
    Store({.bolts = 3, .unlocked = {1, 2}, .stars = {{1, 2}, {2, 3}}});
    const GameRun run = Play(std::string(kShown) + "dump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& screen = Select(run.dumps[0]);
    EXPECT_TRUE(screen["shown"].get<bool>());
    EXPECT_EQ(screen["bolt_text"], "3/5");
    EXPECT_EQ(screen["star_text"], "5");
    ASSERT_EQ(screen["photos"].size(), 24u);
    for (int level = 1; level <= 24; ++level) {
        EXPECT_EQ(Photo(run.dumps[0], level)["level_text"], std::to_string(level));
    }
    // Best stars colour that many marks; a locked level colours none.
    EXPECT_EQ(Photo(run.dumps[0], 1)["stars"], Json::parse("[true, true, false]"));
    EXPECT_EQ(Photo(run.dumps[0], 2)["stars"], Json::parse("[true, true, true]"));
    EXPECT_EQ(Photo(run.dumps[0], 3)["stars"], Json::parse("[false, false, false]"));
    EXPECT_FALSE(Photo(run.dumps[0], 1)["lock"].get<bool>());
    EXPECT_TRUE(Photo(run.dumps[0], 3)["lock"].get<bool>());
    // Levels 9 and 17 ask for 22 and 45 stars: their requirement shows with the lock.
    for (const auto& [level, needed] : {std::pair{9, "22"}, std::pair{17, "45"}}) {
        EXPECT_TRUE(Photo(run.dumps[0], level)["condition"].get<bool>()) << level;
        EXPECT_EQ(Photo(run.dumps[0], level)["condition_text"], needed) << level;
        EXPECT_TRUE(Photo(run.dumps[0], level)["lock"].get<bool>()) << level;
    }
    EXPECT_FALSE(Photo(run.dumps[0], 8)["condition"].get<bool>());
    // Before the first change of page every photograph can be tapped; the
    // first page shows at full opacity, the two beside it dimmed to a tenth.
    for (int level = 1; level <= 24; ++level) {
        const Json& photo = Photo(run.dumps[0], level);
        EXPECT_TRUE(photo["interactable"].get<bool>()) << level;
        EXPECT_NEAR(photo["alpha"].get<float>(), level <= 8 ? 1.0f : 0.1f, 1e-3f) << level;
    }
}

TEST_F(LevelSelectScreenTest, WithoutBoltsTheCountdownIsRewrittenEveryFrame) {
    Store({.bolts = 0});
    const GameRun run = Play(std::string(kShown) + EveryFrame(40));
    ASSERT_EQ(run.dumps.size(), 40u);
    // The refill timer started with the run; its countdown follows game time.
    std::string last;
    int changes = 0;
    for (const Json& dump : run.dumps) {
        const std::string text = Select(dump)["bolt_text"];
        ASSERT_NE(text.find(':'), std::string::npos) << text;
        changes += text != last ? 1 : 0;
        last = text;
    }
    EXPECT_EQ(Select(run.dumps[0])["bolt_text"], "4:59");
    EXPECT_EQ(last, "4:58");
    EXPECT_EQ(changes, 2);
}

TEST_F(LevelSelectScreenTest, ALevelThatCannotBeEnteredShakesWhatKeepsItShutAndCostsNothing) {
    struct Case {
        int level;
        const char* shakes;  // "lock" or "condition"
    };
    // Level 2 is locked; level 9 is short of stars, and shakes its requirement
    // even when it is unlocked.
    Store({.bolts = 2, .unlocked = {1, 9}});
    for (const Case& c : {Case{2, "lock_angle"}, Case{9, "condition_angle"}}) {
        SCOPED_TRACE(c.level);
        const std::string tap = "click Photo" + std::to_string(c.level) + "\n";
        // A second tap in the middle of the shake starts it again from rest.
        const GameRun run = Play(std::string(kShown) + tap + EveryFrame(5) + tap + EveryFrame(20));
        float largest = 0.0f;
        for (const Json& dump : run.dumps) {
            largest = std::max(largest, std::abs(Photo(dump, c.level)[c.shakes].get<float>()));
            EXPECT_EQ(dump["bolts"], 2);
            EXPECT_EQ(State(dump, 0), "LevelSelectState");
        }
        EXPECT_GT(largest, 5.0f);
        EXPECT_LE(largest, 20.5f) << "the second shake adds nothing to the first";
    }
}

TEST_F(LevelSelectScreenTest, ATapOnAnOpenLevelSpendsABoltAndEntersIt) {
    Store({.bolts = 2});
    const GameRun run = Play(std::string(kShown) + "click Photo1\nframes 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["bolts"], 1);
    EXPECT_EQ(run.dumps[0]["level"], 1);
    EXPECT_EQ(State(run.dumps[0], 0), "SceneState");
    EXPECT_EQ(Select(run.dumps[0])["bolt_text"], "1/5");
}

TEST_F(LevelSelectScreenTest, ADragPastAFifthOfAPageTurnsItAndAShorterOneGlidesBack) {
    // The page is 900 units wide and pages lie 750 apart; on a 1080-pixel-wide
    // screen a unit is a pixel, so 0.15 of a page is 112 pixels.
    struct Case {
        float pixels;
        float scroll;
        int page;
    };
    for (const Case& c : {Case{-300, -0.5f, -1}, Case{-80, 0.0f, 0}, Case{200, 0.0f, 0}}) {
        SCOPED_TRACE(c.pixels);
        const std::string drag = "drag 540 900 " + std::to_string(540 + c.pixels) + " 900 10\n";
        const GameRun run = Play(std::string(kShown) + drag + EveryFrame(60));
        ASSERT_EQ(run.dumps.size(), 60u);
        const Json& settled = Select(run.dumps.back());
        EXPECT_FALSE(settled["moving"].get<bool>());
        EXPECT_EQ(settled["scroll"].get<float>(), c.scroll) << "exactly on the page";
        EXPECT_EQ(settled["page"], c.page);
        // The page-turn sound plays on release.
        EXPECT_TRUE(Select(run.dumps[0])["turn_sound_playing"].get<bool>());
        // While the pages glide, a tap on a photograph enters nothing.
        EXPECT_TRUE(Select(run.dumps[0])["moving"].get<bool>());
        // Once the second page is in focus only its photographs can be tapped.
        for (int level = 1; level <= 24; ++level) {
            const bool onPage = (level - 1) / 8 == -c.page;
            EXPECT_EQ(Photo(run.dumps.back(), level)["interactable"].get<bool>(),
                      c.page == 0 || onPage)
                << level;
        }
    }
}

TEST_F(LevelSelectScreenTest, ATapWhileThePagesGlideEntersNothing) {
    Store({.bolts = 2});
    const GameRun run = Play(std::string(kShown) +
                             "drag 540 900 300 900 10\nframes 2\nclick Photo9\nframes 1\n"
                             "dump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["bolts"], 2);
    EXPECT_EQ(State(run.dumps[0], 0), "LevelSelectState");
}

TEST_F(LevelSelectScreenTest, TheSoundTogglePausesAndResumesTheMusic) {
    const GameRun run = Play(std::string(kShown) +
                             "dump\nclick Sound\nframes 1\ndump\n"
                             "click Sound\nframes 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::vector<std::pair<bool, const char*>> expected = {
        {true, "on"}, {false, "off"}, {true, "on"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.dumps[i]["ui"]["music_playing"], expected[i].first) << i;
        EXPECT_EQ(Select(run.dumps[i])["sound"], expected[i].second) << i;
    }
}

}  // namespace
}  // namespace screens_testing
