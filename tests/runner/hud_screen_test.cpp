// The in-level display end to end: the star slots, the beating restart button,
// the sliding bolt panel, and a restart without bolts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screens_fixture.h"

namespace screens_testing {
namespace {

class HudScreenTest : public ScreensTest {
  protected:
    void SetUp() override {
        UseLevels({{1, StraightLevel(true)}, {2, kPlainLevel}, {3, kPlainLevel}});
    }
    // The first dump from `from` on that `test` holds for.
    template <class Test>
    static std::size_t First(const std::vector<Json>& dumps, std::size_t from, Test test) {
        for (std::size_t i = from; i < dumps.size(); ++i) {
            if (test(dumps[i])) {
                return i;
            }
        }
        return dumps.size();
    }
};

TEST_F(HudScreenTest, SlotsLightOneByOneAndOnlyTheNewStarPops) {
    const GameRun run =
        Play("frames 30\nclick Photo1\n" + EveryFrame(150) + "click Restart\nframes 2\ndump\n");
    const std::vector<Json>& dumps = run.dumps;
    ASSERT_GT(dumps.size(), 2u);
    // Before any star: three white slots with their empty marks.
    for (const Json& slot : Hud(dumps[0])["stars"]) {
        EXPECT_FALSE(slot["lit"].get<bool>());
        EXPECT_TRUE(slot["mark"].get<bool>());
    }
    for (int star = 1; star <= 2; ++star) {
        const std::size_t at =
            First(dumps, 0, [star](const Json& d) { return d["run_stars"] == star; });
        ASSERT_LT(at, dumps.size()) << "star " << star << " was never picked up";
        const Json& slots = Hud(dumps[at])["stars"];
        const Json& fresh = slots[star - 1];
        EXPECT_TRUE(fresh["lit"].get<bool>()) << star;
        EXPECT_FALSE(fresh["mark"].get<bool>()) << star;
        // It pops from 1.4 times its size and is back within 0.4 s.
        EXPECT_GT(fresh["scale"].get<float>(), 1.3f) << star;
        EXPECT_LE(fresh["scale"].get<float>(), 1.4f) << star;
        const std::size_t settled = First(dumps, at, [&](const Json& d) {
            return Hud(d)["stars"][star - 1]["scale"].get<float>() == 1.0f;
        });
        ASSERT_LT(settled, dumps.size());
        EXPECT_NEAR(Time(dumps[settled]) - Time(dumps[at]), 0.4f, 0.05f) << star;
        // Only the new star pops; the older one stays lit at its size.
        if (star == 2) {
            EXPECT_TRUE(slots[0]["lit"].get<bool>());
            EXPECT_EQ(slots[0]["scale"].get<float>(), 1.0f);
        }
        EXPECT_FALSE(slots[2]["lit"].get<bool>());
        EXPECT_TRUE(slots[2]["mark"].get<bool>());
    }
    // A restart whitens all three and shows their marks.
    const Json& restarted = dumps.back();
    EXPECT_EQ(restarted["run_stars"], 0);
    for (const Json& slot : Hud(restarted)["stars"]) {
        EXPECT_FALSE(slot["lit"].get<bool>());
        EXPECT_TRUE(slot["mark"].get<bool>());
    }
}

TEST_F(HudScreenTest, TheRestartButtonWaitsAfterACrashThenBeatsAndPauses) {
    const GameRun run = Play(std::string(kEnterLevelOne) + EveryFrame(200));
    const std::vector<Json>& dumps = run.dumps;
    const std::size_t crash = First(dumps, 0, [](const Json& d) { return d["crash"] == true; });
    ASSERT_LT(crash, dumps.size()) << "the car never crashed";
    // Normal size before the crash.
    for (std::size_t i = 0; i < crash; ++i) {
        EXPECT_EQ(Hud(dumps[i])["restart"]["scale"].get<float>(), 1.0f);
        EXPECT_FALSE(Hud(dumps[i])["restart"]["beating"].get<bool>());
    }
    // The pause opens in the first display update after the crash.
    const std::size_t seen =
        First(dumps, crash, [](const Json& d) { return Hud(d)["restart"]["state"] == 1; });
    ASSERT_LT(seen, dumps.size());
    struct Beat {
        float start = 0.0f;
        float end = 0.0f;
        float peak = 0.0f;
        float peakAt = 0.0f;
    };
    std::vector<Beat> beats;
    for (std::size_t i = seen; i < dumps.size(); ++i) {
        const Json& restart = Hud(dumps[i])["restart"];
        const float scale = restart["scale"].get<float>();
        const bool moving = scale != 1.0f;
        if (moving && (beats.empty() || beats.back().end != 0.0f)) {
            beats.push_back({Time(dumps[i]), 0.0f, 0.0f, 0.0f});
        }
        if (!beats.empty() && beats.back().end == 0.0f) {
            if (scale > beats.back().peak) {
                beats.back().peak = scale;
                beats.back().peakAt = Time(dumps[i]);
            }
            if (!moving) {
                beats.back().end = Time(dumps[i]);
            }
        }
    }
    ASSERT_GE(beats.size(), 2u);
    const float crashTime = Time(dumps[seen]);
    // 1.5 s pause, then the first beat's first step.
    EXPECT_NEAR(beats[0].start - crashTime, 1.5f + 1.0f / 30.0f, 0.04f);
    for (std::size_t b = 0; b < 2; ++b) {
        // Through 1.15, 1.05 and up to 1.2 at 0.3 s into its 0.4 s.
        EXPECT_NEAR(beats[b].peak, 1.2f, 0.02f) << b;
        EXPECT_NEAR(beats[b].peakAt - beats[b].start, 0.3f - 1.0f / 30.0f, 0.04f) << b;
        EXPECT_NEAR(beats[b].end - beats[b].start, 0.4f, 0.04f) << b;
    }
    // Another 1.5 s pause between the beats.
    EXPECT_NEAR(beats[1].start - beats[0].end, 1.5f, 0.07f);
}

TEST_F(HudScreenTest, ARestartSpendsABoltAndTheBoltPanelShowsTheOldCountThenPopsTheNew) {
    Store({.bolts = 4});
    // Entering costs one: 3 left when the restart is tapped.
    const GameRun run =
        Play(std::string(kEnterLevelOne) + "dump\nclick Restart\n" + EveryFrame(180));
    const std::vector<Json>& dumps = run.dumps;
    ASSERT_GT(dumps.size(), 170u);
    const Json& before = Hud(dumps[0])["bolt"];
    const float hidden = before["y"].get<float>();
    const float shown = before["shown_y"].get<float>();
    EXPECT_EQ(dumps[0]["bolts"], 3);
    EXPECT_EQ(hidden, 65.0f) << "the panel waits above the top edge, half its height";

    EXPECT_EQ(dumps[1]["bolts"], 2);
    EXPECT_EQ(dumps[1]["run_stars"], 0);
    // The slide takes 0.7 s and shows the count before the spend.
    const std::size_t in =
        First(dumps, 1, [&](const Json& d) { return Hud(d)["bolt"]["y"] == shown; });
    ASSERT_LT(in, dumps.size());
    EXPECT_NEAR(Time(dumps[in]) - Time(dumps[1]), 0.7f, 0.05f);
    for (std::size_t i = 1; i < in; ++i) {
        EXPECT_EQ(Hud(dumps[i])["bolt"]["text"], "3") << i;
        EXPECT_LT(Hud(dumps[i])["bolt"]["y"].get<float>(), hidden) << i;
    }
    // At 0.7 s the number pops to 1.4 times showing 2 and shrinks back in 0.5 s.
    const std::size_t pop =
        First(dumps, 1, [](const Json& d) { return Hud(d)["bolt"]["text"] == "2"; });
    ASSERT_LT(pop, dumps.size());
    EXPECT_NEAR(Time(dumps[pop]) - Time(dumps[1]), 0.7f, 0.05f);
    EXPECT_NEAR(Hud(dumps[pop])["bolt"]["text_scale"].get<float>(), 1.4f, 0.03f);
    const std::size_t rest =
        First(dumps, pop, [](const Json& d) { return Hud(d)["bolt"]["text_scale"] == 1.0f; });
    ASSERT_LT(rest, dumps.size());
    EXPECT_NEAR(Time(dumps[rest]) - Time(dumps[pop]), 0.5f, 0.05f);
    // 3.5 s after the slide-in ended it slides out again, 0.7 s long.
    const std::size_t out =
        First(dumps, in, [&](const Json& d) { return Hud(d)["bolt"]["y"] != shown; });
    ASSERT_LT(out, dumps.size());
    EXPECT_NEAR(Time(dumps[out]) - Time(dumps[in]), 3.5f + 1.0f / 30.0f, 0.05f);
    const std::size_t gone =
        First(dumps, out, [&](const Json& d) { return Hud(d)["bolt"]["y"] == hidden; });
    ASSERT_LT(gone, dumps.size());
    EXPECT_NEAR(Time(dumps[gone]) - Time(dumps[out]), 0.7f, 0.05f);
}

TEST_F(HudScreenTest, ARestartWithoutBoltsShowsAReadyVideoOrElseLeavesForTheList) {
    struct Case {
        const char* ads;
        bool video;
        const char* state;
    };
    for (const Case& c :
         {Case{"ready", true, "SceneState"}, Case{"unready", false, "LevelSelectState"}}) {
        SCOPED_TRACE(c.ads);
        Store({.bolts = 1});
        const GameRun run = Play(std::string(kEnterLevelOne) + "ads " + c.ads +
                                 "\nclick Restart\nframes 2\ndump\nframes 30\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        const Json& after = run.dumps[0];
        EXPECT_EQ(after["bolts"], 0) << "no bolt is spent";
        EXPECT_EQ(after["ui"]["video"]["showing"], c.video);
        EXPECT_EQ(State(run.dumps[1], 0), c.state);
    }
}

TEST_F(HudScreenTest, ShowingTheDisplayAgainTakesTheNewCountWithoutSliding) {
    // Entering again spends a bolt while the display is hidden.
    const GameRun run = Play(std::string(kEnterLevelOne) +
                             "click LevelList\nframes 40\nclick Photo1\n" + EveryFrame(60));
    ASSERT_EQ(run.dumps.size(), 60u);
    EXPECT_EQ(run.dumps.back()["bolts"], 3);
    EXPECT_TRUE(Hud(run.dumps.back())["shown"].get<bool>());
    for (const Json& dump : run.dumps) {
        EXPECT_EQ(Hud(dump)["bolt"]["y"].get<float>(), 65.0f) << "the panel stays hidden";
    }
}

// A board of straight tiles in every cell, so that each button of the
// display stands over a road tile.
TEST_F(HudScreenTest, APressOnAButtonDoesNotTurnTheTileUnderIt) {
    std::string full = R"({"lines": [)";
    for (int line = 0; line < 8; ++line) {
        full += std::string(line > 0 ? ", " : "") + R"("S0 S0 S0 S0 S0")";
    }
    UseLevels({{1, full + "]}"}});
    const auto turning = [](const Json& dump) {
        int count = 0;
        for (const Json& tile : dump["tiles"]) {
            count += tile["busy"].get<bool>() ? 1 : 0;
        }
        return count;
    };
    // The board takes taps where no button is.
    const GameRun open = Play(std::string(kEnterLevelOne) + "tap-cell 1 4\ndump\n");
    ASSERT_EQ(open.dumps.size(), 1u);
    EXPECT_EQ(turning(open.dumps[0]), 1);

    for (const char* button : {"Restart", "LevelList", "ShopButton"}) {
        SCOPED_TRACE(button);
        // Dumped on the frame of the press, when a tile reached would start turning.
        const GameRun run =
            Play(std::string(kEnterLevelOne) + "click " + button + "\ndump\nframes 40\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(State(run.dumps[0], 2), "LevelUpdateState");
        EXPECT_EQ(turning(run.dumps[0]), 0);
        for (const Json& tile : run.dumps[1]["tiles"]) {
            EXPECT_EQ(tile["yaw"].get<float>(), 0.0f) << "tile " << tile["grid"];
        }
    }
}

// The restart icon turns once round as the level restarts and comes to rest upright.
TEST_F(HudScreenTest, AfterARestartTheRestartIconStandsUpright) {
    Store({.bolts = 4});
    const GameRun run = Play(std::string(kEnterLevelOne) + "click Restart\nframes 5\ndump\n" +
                             "frames 40\ndump\nclick Restart\nframes 40\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["bolts"], 2);
    const auto upright = [](const Json& dump) {
        const float angle = Hud(dump)["restart"]["icon_angle"].get<float>();
        return std::min(std::abs(angle), std::abs(360.0f - angle));
    };
    EXPECT_GT(upright(run.dumps[0]), 5.0f) << "turning";
    EXPECT_LT(upright(run.dumps[1]), 0.01f);
    EXPECT_LT(upright(run.dumps[2]), 0.01f);
}

}  // namespace
}  // namespace screens_testing
