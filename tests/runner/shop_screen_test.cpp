// The rewarded video and the shop panel end to end: what a finished, skipped
// or failed video gives in a level and on the level select screen, the sample
// video's own countdown and close button, and the shop's ads button.
#include <gtest/gtest.h>

#include <string>

#include "screens_fixture.h"
#include "testing/log_capture.h"

namespace screens_testing {
namespace {

// Plays scripted runs of the whole game and checks the state they dump. A test may store bolts
// first; Play then runs the script, and each "dump" in it adds the next entry to run.dumps, so the
// indexes follow the script's order. Video and Shop pick the parts of a dump the tests compare,
// while a LogCapture, made before Play so that it hears the run, covers messages the dumps do not
// hold.
class ShopScreenTest : public ScreensTest {
  protected:
    // Level 1 is the one the tests enter: it has the stars that run_stars counts and no station to
    // crash into.
    void SetUp() override {
        UseLevels({{1, StraightLevel(false)}, {2, kPlainLevel}, {3, kPlainLevel}});
    }
    static const Json& Video(const Json& dump) { return dump["ui"]["video"]; }
    // The shop list is searched by canvas, as the level select screen and the HUD have their own
    // entries. The pointer refers into the dump, so the run must outlive it; nullptr means no
    // entry for that canvas.
    static const Json* Shop(const Json& dump, const char* canvas) {
        for (const Json& shop : dump["ui"]["shop"]) {
            if (shop["canvas"] == canvas) {
                return &shop;
            }
        }
        return nullptr;
    }
    // Counts lines whose whole text equals `what`, so a repeated message shows up as 2.
    static int Count(const testing_support::LogCapture& log, const std::string& what) {
        int count = 0;
        for (const auto& line : log.lines()) {
            count += line.text == what ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ShopScreenTest, AVideoInALevelRewardsOnlyWhenFinished) {
    struct Case {
        const char* result;
        int bolts;  // after the video
        const char* state;
        platform::LogLevel level;
        const char* log;
    };
    const std::vector<Case> cases = {
        // 3 for the video, one spent at once on the restart it makes.
        {"finish", 2, "SceneState", platform::LogLevel::Info, "ads suc"},
        {"skip", 0, "LevelSelectState", platform::LogLevel::Warning,
         "The player skipped the video - DO NOT REWARD!"},
        {"fail", 0, "LevelSelectState", platform::LogLevel::Error, "Video failed to show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Entering the level spends the only bolt, so Restart finds none and the video shows
        // instead. A finished video then gives 0 + 3 - 1 = 2; the other results leave 0.
        Store({.bolts = 1});
        const testing_support::LogCapture log;
        // The dumps fall under the video, just after its result, and 30 frames later, when a
        // change of screen is over.
        const GameRun run =
            Play(std::string(kEnterLevelOne) + "ads ready\nclick Restart\nframes 5\ndump\nads " +
                 c.result + "\nframes 2\ndump\nframes 30\ndump\n");
        ASSERT_EQ(run.dumps.size(), 3u);
        EXPECT_TRUE(Video(run.dumps[0])["showing"].get<bool>());
        EXPECT_GT(run.dumps[0]["run_stars"].get<int>(), 0) << "the level runs on under the video";
        const Json& after = run.dumps[1];
        EXPECT_FALSE(Video(after)["showing"].get<bool>());
        EXPECT_EQ(after["bolts"], c.bolts);
        EXPECT_EQ(State(run.dumps[2], 0), c.state);
        EXPECT_TRUE(log.Contains(c.level, c.log));
        if (std::string(c.result) == "finish") {
            EXPECT_EQ(after["run_stars"], 0) << "the level restarted";
        }
    }
}

TEST_F(ShopScreenTest, AVideoOnTheLevelSelectScreenRefreshesTheBoltsOrChangesNothing) {
    struct Case {
        const char* result;
        int bolts;
        const char* text;
    };
    // No level is running here, so no restart takes a bolt: 1 + 3 = 4.
    for (const Case& c :
         {Case{"finish", 4, "4/5"}, Case{"skip", 1, "1/5"}, Case{"fail", 1, "1/5"}}) {
        SCOPED_TRACE(c.result);
        Store({.bolts = 1});
        // The bolt display is the shop path: it shows the video when one is ready.
        const GameRun run =
            Play(std::string("frames 40\nads ready\nclick Bolts\nframes 3\ndump\n") + "ads " +
                 c.result + "\nframes 2\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_TRUE(Video(run.dumps[0])["showing"].get<bool>());
        const Json& after = run.dumps[1];
        EXPECT_EQ(after["bolts"], c.bolts);
        EXPECT_EQ(Select(after)["bolt_text"], c.text);
        EXPECT_EQ(State(after, 0), "LevelSelectState");
        EXPECT_EQ(State(after, 1), "LevelSelectPageState");
        if (c.bolts == 4) {
            // The reward must also reach the stored progress, not just the display.
            EXPECT_EQ(Stored()["bolt"], 4);
        }
    }
}

TEST_F(ShopScreenTest, TheSampleVideoCountsDownAndItsCloseButtonIsASkip) {
    Store({.bolts = 1});
    const testing_support::LogCapture log;
    // Ready three seconds after start-up by itself.
    const GameRun run = Play(
        "frames 40\ndump\nframes 60\ndump\nclick Bolts\nframes 1\ndump\nframes 60\ndump\n"
        "click Close\ndump\nframes 1\ndump\nframes 1\ndump\n"
        "frames 100\nclick Bolts\nframes 160\ndump\n");
    ASSERT_EQ(run.dumps.size(), 8u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "DO NOT REWARD"));
    EXPECT_FALSE(Video(run.dumps[0])["ready"].get<bool>());
    EXPECT_TRUE(Video(run.dumps[1])["ready"].get<bool>());
    EXPECT_TRUE(Video(run.dumps[2])["showing"].get<bool>());
    // One frame has already run, about 0.033 s, which the tolerance covers; 60 more frames take
    // off two seconds.
    EXPECT_NEAR(Video(run.dumps[2])["seconds_left"].get<float>(), 5.0f, 0.05f);
    EXPECT_NEAR(Video(run.dumps[3])["seconds_left"].get<float>(), 3.0f, 0.05f);
    EXPECT_FALSE(Video(run.dumps[2])["ready"].get<bool>()) << "one video at a time";
    // The tap ends it as it is released.
    EXPECT_TRUE(Video(run.dumps[4])["showing"].get<bool>());
    EXPECT_FALSE(Video(run.dumps[5])["showing"].get<bool>());
    EXPECT_EQ(run.dumps[6]["bolts"], 1);
    // Watched to its end it finishes by itself.
    EXPECT_EQ(run.dumps[7]["bolts"], 4);
    EXPECT_FALSE(Video(run.dumps[7])["showing"].get<bool>());
}

TEST_F(ShopScreenTest, TheShopsAdsButtonFollowsTheReadiness) {
    const testing_support::LogCapture log;
    // The run lasts 44 frames, too short for the sample video to become ready by itself, so only
    // the script changes the readiness.
    const GameRun run = Play(
        "frames 40\nads unready\nclick ShopButton\nframes 2\ndump\n"
        "ads ready\nframes 1\ndump\nads unready\nframes 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json* greyed = Shop(run.dumps[0], "LevelSelect");
    const Json* bright = Shop(run.dumps[1], "LevelSelect");
    const Json* again = Shop(run.dumps[2], "LevelSelect");
    ASSERT_TRUE(greyed && bright && again);
    EXPECT_TRUE((*greyed)["shown"].get<bool>());
    EXPECT_FALSE((*bright)["ads_color"].is_null());
    // Half the authored colour at the same alpha while no video is ready.
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR((*greyed)["ads_color"][channel].get<float>(),
                    (*bright)["ads_color"][channel].get<float>() * 0.5f, 1e-4f);
        // Greying again must give the same colour, not a darker one: 0.8 goes to 0.4, back to 0.8
        // and to 0.4.
        EXPECT_EQ((*again)["ads_color"][channel], (*greyed)["ads_color"][channel]);
    }
    EXPECT_EQ((*greyed)["ads_color"][3], (*bright)["ads_color"][3]);
    EXPECT_TRUE((*bright)["ads_interactable"].get<bool>());
    EXPECT_FALSE((*again)["ads_interactable"].get<bool>());
    EXPECT_EQ(Count(log, "AdsIsReady = True"), 1);
    // The first "ads unready" changes nothing and logs nothing; only the one after "ads ready"
    // does.
    EXPECT_EQ(Count(log, "AdsIsReady = False"), 1);
}

TEST_F(ShopScreenTest, ClosingTheShopDuringALevelRestartsItForABoltOrLeavesWithoutOne) {
    struct Case {
        int bolts;  // stored before the level is entered
        const char* state;
        int after;
    };
    // Entry costs one bolt and the restart another: 3 - 1 - 1 = 1. With a single bolt, entry
    // leaves 0, so closing the shop leads back to level select.
    for (const Case& c : {Case{3, "SceneState", 1}, Case{1, "LevelSelectState", 0}}) {
        SCOPED_TRACE(c.bolts);
        Store({.bolts = c.bolts});
        const GameRun run =
            Play(std::string(kEnterLevelOne) +
                 "click ShopButton\nframes 1\ndump\nclick Close\nframes 30\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        const Json* shop = Shop(run.dumps[0], "HUD");
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE((*shop)["shown"].get<bool>());
        EXPECT_EQ(State(run.dumps[1], 0), c.state);
        EXPECT_EQ(run.dumps[1]["bolts"], c.after);
        EXPECT_FALSE((*Shop(run.dumps[1], "HUD"))["shown"].get<bool>());
    }
}

// At no bolt a tap on restart opens the video, and its close button lies right over the
// restart button: a second tap soon after is the tail of the first, not a skip.
TEST_F(ShopScreenTest, ASecondTapOnRestartAtNoBoltDoesNotSkipTheVideo) {
    for (const int framesLater : {1, 10, 40}) {
        SCOPED_TRACE(framesLater);
        Store({.bolts = 1});  // spent on entering
        const GameRun run = Play(std::string(kEnterLevelOne) + "ads ready\nclick Restart\nframes " +
                                 std::to_string(framesLater) +
                                 "\nclick Close\nframes 2\ndump\nads finish\nframes 2\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_TRUE(Video(run.dumps[0])["showing"].get<bool>());
        EXPECT_EQ(State(run.dumps[0], 0), "SceneState");
        // Watched to its end, it rewards: 3, one of them spent on the restart it makes.
        EXPECT_EQ(run.dumps[1]["bolts"], 2);
        EXPECT_EQ(State(run.dumps[1], 0), "SceneState");
    }
}

// A short level: the car is past its end in about two seconds of play.
constexpr const char* kShortLevel = R"({"lines": ["P . S0 . P", "P . S0 . P"],
    "stars": [[2, 1]]})";

TEST_F(ShopScreenTest, AShopLeftOpenAtTheLevelsEndIsClosedInTheNextLevel) {
    UseLevels({{1, kShortLevel}});
    Store({.bolts = 5});
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "click ShopButton\nframes 1\ndump\nframes 150\ndump\nnext\n"
                             "frames 45\ndump\nclick Close\nframes 2\ndump\n");
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_TRUE((*Shop(run.dumps[0], "HUD"))["shown"].get<bool>());
    EXPECT_EQ(State(run.dumps[1], 1), "LevelPanelState");
    EXPECT_EQ(run.dumps[2]["level"], 2);
    EXPECT_EQ(State(run.dumps[2], 1), "PlayingState");
    EXPECT_FALSE((*Shop(run.dumps[2], "HUD"))["shown"].get<bool>());
    // No close button to tap: the bolts stay.
    EXPECT_EQ(run.dumps[3]["bolts"], 4);
}

TEST_F(ShopScreenTest, AVideoWatchedFromTheShopNeverLeavesFewerBoltsThanBefore) {
    Store({.bolts = 5});  // 4 once in the level
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "ads ready\nclick ShopButton\nframes 1\nclick Ads\nframes 2\n"
                             "ads finish\nframes 2\ndump\nclick Close\nframes 2\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    // 4 + 3 is 5, the most; the restart the reward makes spends one.
    EXPECT_EQ(run.dumps[0]["bolts"], 4);
    EXPECT_EQ(run.dumps[0]["run_stars"], 0) << "the level restarted";
    EXPECT_FALSE((*Shop(run.dumps[0], "HUD"))["shown"].get<bool>());
    EXPECT_EQ(run.dumps[1]["bolts"], 4);
}

TEST_F(ShopScreenTest, AVideoFinishedAfterTheLevelEndedCreditsItsBoltsAndKeepsThePanel) {
    // The car drives on under the video and is past the level's end before the video is.
    UseLevels({{1, R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P", "P . S0 . P"],
        "stars": [[2, 1]]})"}});
    Store({.bolts = 1});  // spent on entering
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "ads ready\nclick Restart\nframes 90\ndump\n"
                             "ads finish\nframes 30\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& ended = run.dumps[0];
    ASSERT_TRUE(Video(ended)["showing"].get<bool>());
    ASSERT_EQ(State(ended, 1), "LevelPanelState");
    const Json& after = run.dumps[1];
    EXPECT_EQ(State(after, 1), "LevelPanelState");
    EXPECT_EQ(after["bolts"], 3);
    EXPECT_EQ(Stored()["bolt"], 3);
    EXPECT_EQ(after["run_stars"], ended["run_stars"]);
    EXPECT_EQ(Panel(after)["lit"], Panel(ended)["lit"]);
    EXPECT_EQ(after["player"]["pos"], ended["player"]["pos"]) << "the car stays at the end";
}

// The video covers the level: a tap on its dark screen reaches no tile below, while it
// plays nor in the frame its reward restarts the level, and the restarted board is at rest.
// Eight lines of straights, every one a tile a stray tap would turn.
constexpr const char* kEightLinesOfStraights = R"({"lines": ["S0 S0 S0 S0 S0", "S0 S0 S0 S0 S0",
    "S0 S0 S0 S0 S0", "S0 S0 S0 S0 S0", "S0 S0 S0 S0 S0", "S0 S0 S0 S0 S0", "S0 S0 S0 S0 S0",
    "S0 S0 S0 S0 S0"]})";

TEST_F(ShopScreenTest, TapsOnTheVideoTurnNoTileOfTheLevelBelow) {
    UseLevels({{1, kEightLinesOfStraights}});
    const auto atRest = [](const Json& dump, bool facingAsBuilt) {
        for (const Json& tile : dump["tiles"]) {
            SCOPED_TRACE(tile["grid"].dump());
            EXPECT_FALSE(tile["busy"].get<bool>());
            EXPECT_EQ(tile["y"].get<float>(), 0.0f);
            if (facingAsBuilt) {
                EXPECT_EQ(tile["yaw"].get<float>(), 0.0f);
            }
        }
    };
    // Without the video the same tap turns its tile.
    Store({.bolts = 1});
    const GameRun open = Play(std::string(kEnterLevelOne) + "tap-cell 1 4\ndump\n");
    ASSERT_EQ(open.dumps.size(), 1u);
    int turning = 0;
    for (const Json& tile : open.dumps[0]["tiles"]) {
        turning += tile["busy"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(turning, 1);

    struct Case {
        const char* when;
        const char* script;  // after the video opened; the tap is dumped in its frame
    };
    const Case cases[] = {
        {"while it plays", "frames 60\ntap-cell 1 4\ndump\nframes 5\nads finish\n"},
        {"as its reward restarts the level", "frames 60\nads finish\ntap-cell 1 4\ndump\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Store({.bolts = 1});  // spent on entering
        const GameRun run = Play(std::string(kEnterLevelOne) + "ads ready\nclick Restart\n" +
                                 c.script + "frames 60\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        atRest(run.dumps[0], false);
        atRest(run.dumps[1], true);
    }
}

}  // namespace
// The open shop is a dialog: a tap on its panel or on the dark backdrop beside it turns no
// tile of the level below.
TEST_F(ShopScreenTest, TapsOnTheOpenShopTurnNoTileOfTheLevelBelow) {
    UseLevels({{1, kEightLinesOfStraights}});
    Store({.bolts = 3});
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "click ShopButton\nframes 1\ntap-cell 1 1\nframes 1\n"
                             "tap-cell 2 4\nframes 1\ntap-cell 3 7\nframes 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_TRUE((*Shop(run.dumps[0], "HUD"))["shown"].get<bool>());
    for (const Json& tile : run.dumps[0]["tiles"]) {
        SCOPED_TRACE(tile["grid"].dump());
        EXPECT_FALSE(tile["busy"].get<bool>());
        EXPECT_EQ(tile["yaw"].get<float>(), 0.0f);
    }
}

}  // namespace screens_testing
