// Steady play allocates nothing: the shipped levels played through from the level select
// screen, every frame counted. Only the frames that build a level (the loader starts or
// assembles one, or the engine builds its scene) and the level ends, which store progress,
// may allocate.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/game_setup.h"
#include "game/progress/player_info.h"
#include "platform/prefs/local_clock.h"
#include "testing/allocation_counter.h"
#include "testing/shipped_play_through.h"
#include "testing/temp_folder.h"

namespace {

TEST(SteadyPlayTest, AWholePlayThroughAllocatesOnlyInFramesThatBuildALevelOrStoreProgress) {
    testing_support::TempFolder data;
    testing_support::TempFolder levels;
    ASSERT_TRUE(testing_support::ShippedPlayThrough::WriteLevels(
        game_testing::TestAssetRoots().front(), levels.path()));
    headless::HeadlessOptions options;
    options.dataDir = data.path();
    options.assetRoots = game_testing::TestAssetRoots();
    headless::HeadlessBackend backend(options);
    platform::ManualClock clock{game_testing::kClockStart};
    platform::LocalClock::SetCurrent(&clock);
    qt::InstallGame(levels.path());
    ASSERT_TRUE(backend.Start());

    testing_support::ShippedPlayThrough play([&backend] {
        testing_support::StartCountingAllocations();
        backend.Frame();
        testing_support::StopCountingAllocations();
    });
    std::ostringstream allocatingFrames;
    int steadyFrames = 0;
    int buildFrames = 0;
    int saveFrames = 0;
    const testing_support::ShippedPlayThrough::RunFrame observe =
        [&](const testing_support::PlayFrameKind& kind) {
            buildFrames += kind.buildsLevel ? 1 : 0;
            saveFrames += kind.savesProgress ? 1 : 0;
            if (!kind.steady()) {
                return;
            }
            ++steadyFrames;
            if (const long made = testing_support::CountedAllocations(); made > 0) {
                allocatingFrames << " frame " << play.frames() << ": " << made << ";";
            }
        };
    std::string failure;
    const bool played = play.Play(observe, failure);
    platform::LocalClock::SetCurrent(nullptr);
    ASSERT_TRUE(played) << failure;

    EXPECT_EQ(allocatingFrames.str(), "") << "steady frames that allocated (frame: count)";
    // The run did play: level 1's three stars were collected and every level was finished.
    const qt::PlayerInfo& info = qt::GameApp::PlayerInfo();
    EXPECT_EQ(info.m_LevelInfo[0].m_StarNum, 3);
    EXPECT_FALSE(info.m_LevelInfo[3].m_Locked);
    // Three level ends stored progress; four levels loaded at the start and one more after
    // each of the two glides, each over a few frames; all the rest was steady play.
    EXPECT_EQ(saveFrames, 3);
    EXPECT_GT(buildFrames, 0);
    EXPECT_GT(steadyFrames, 20 * (buildFrames + saveFrames));
}

}  // namespace
