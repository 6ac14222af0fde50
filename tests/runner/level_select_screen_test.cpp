// The level select screen end to end: counts, photographs, taps that cannot
// enter, page drags and the sound toggle.
#include <gtest/gtest.h>

#include <cmath>

#include "game/app/keyboard_shortcuts.h"
#include "runner/game_session.h"
#include "runner/ui_commands.h"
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

TEST_F(LevelSelectScreenTest, TheMKeyAndTheSoundButtonShowAndToggleOneMuteState) {
    runner_testing::GameSession game(data_.path(), levels_.path());
    ASSERT_TRUE(game.started());
    game.Run(kShown);
    qt::KeyboardShortcuts::ToggleSound();  // M: muted
    std::vector<Json> dumps = game.Run("frames 1\ndump\nclick Sound\nframes 1\ndump\n");
    qt::KeyboardShortcuts::ToggleSound();  // M again: muted
    const std::vector<Json> more = game.Run("frames 1\ndump\n");
    dumps.insert(dumps.end(), more.begin(), more.end());
    ASSERT_EQ(dumps.size(), 3u);
    // Muted by the key, the button shows it; its next tap unmutes, and the key mutes again.
    const std::vector<std::pair<bool, const char*>> expected = {
        {false, "off"}, {true, "on"}, {false, "off"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dumps[i]["ui"]["music_playing"], expected[i].first) << i;
        EXPECT_EQ(Select(dumps[i])["sound"], expected[i].second) << i;
    }
}

// A finger lifting off a photograph has always moved a little.
TEST_F(LevelSelectScreenTest, ATapOnAPhotographThatMovesAFewPixelsEntersTheLevel) {
    for (const float moved : {2.0f, 6.0f}) {
        SCOPED_TRACE(moved);
        Store({.bolts = 3});
        runner_testing::GameSession game(data_.path(), levels_.path());
        ASSERT_TRUE(game.started());
        game.Run(kShown);
        const std::optional<platform::Vector2> photo = runner::ShownCentre("Photo1");
        ASSERT_TRUE(photo.has_value());
        const std::string from = std::to_string(photo->x) + " " + std::to_string(photo->y);
        const std::string to = std::to_string(photo->x + moved) + " " + std::to_string(photo->y);
        const std::vector<Json> dumps =
            game.Run("drag " + from + " " + to + " 3\nframes 2\ndump\n");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["bolts"], 2) << "entering spent a bolt";
        EXPECT_EQ(State(dumps[0], 0), "SceneState");
    }
}

// On a screen half as wide, a unit of the page is half a pixel: a drag of a fifth of a page
// (186 units, 93 pixels) turns it, and the pages keep under the finger while it drags.
TEST_F(LevelSelectScreenTest, PagesFollowTheFingerOnASmallScreen) {
    const GameRun run = Play(
        "screen 540 960\nframes 40\ndrag 400 480 307 480 10\ndump\nframes 60\ndump\n"
        "drag 400 480 200 480 10\nframes 60\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    // 93 pixels of the 750-unit page pitch (twice as many units), over the two pages'
    // 1500 units of scroll.
    EXPECT_NEAR(Select(run.dumps[0])["scroll"].get<float>(), -93.0f * 2.0f / 1500.0f, 0.01f);
    EXPECT_EQ(Select(run.dumps[1])["page"], -1);
    EXPECT_EQ(Select(run.dumps[1])["scroll"].get<float>(), -0.5f);
    EXPECT_EQ(Select(run.dumps[2])["page"], -2);
}

// A drag too short to turn the page glides back, and the page it uncovered comes to rest
// dimmed as it started, also once the screen has faded out and in again.
TEST_F(LevelSelectScreenTest, AfterAShortDragThePagesRestAsTheyStarted) {
    Store({.bolts = 3});
    const GameRun run = Play(std::string(kShown) +
                             "dump\ndrag 540 900 460 900 10\nframes 60\ndump\n"
                             "enter 1\nframes 60\nlist\nframes 90\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    for (const int level : {1, 9}) {
        SCOPED_TRACE(level);
        const float resting = Photo(run.dumps[0], level)["alpha"].get<float>();
        EXPECT_FLOAT_EQ(Photo(run.dumps[1], level)["alpha"].get<float>(), resting);
        EXPECT_FLOAT_EQ(Photo(run.dumps[2], level)["alpha"].get<float>(), resting);
    }
    EXPECT_EQ(State(run.dumps[2], 0), "LevelSelectState");
}

}  // namespace
}  // namespace screens_testing
