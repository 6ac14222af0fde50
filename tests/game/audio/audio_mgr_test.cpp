/*
 * Drives the audio manager through a started game and checks what it leaves behind: which source a
 * sound name maps to, how many sources are pooled, and the volume, loop and play state. Effects
 * share a pool looked up by name, while the music has a source of its own that the pool size does
 * not count. The last case builds a bare engine instead, to reach the state before any music
 * exists.
 */
#include <gtest/gtest.h>

#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/game_fixture.h"
#include "game/progress/player_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using qt::AudioMgr;
using qt::GameDefine;

class AudioMgrTest : public game_testing::GameTest {
  protected:
    // Dereferences Instance unchecked, so the fixture must have created the manager before a test
    // body runs.
    AudioMgr& audio() { return *AudioMgr::Instance; }
};

TEST_F(AudioMgrTest, StartUpPlaysTheMusicAtTheLevelSelectVolume) {
    ASSERT_NE(AudioMgr::Instance, nullptr);
    platform::AudioSource* music = audio().BackgroundMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), GameDefine::BGMVoluem);
}

TEST_F(AudioMgrTest, ASoundPlayedAgainRestartsItsOneSource) {
    audio().Play(GameDefine::RoadUpSound, false);
    platform::AudioSource* first = audio().PooledSource(GameDefine::RoadUpSound);
    ASSERT_NE(first, nullptr);
    audio().SetVolume(GameDefine::RoadUpSound, 0.4f);
    // Lets playback move on between the two plays, so that the zero time below can show a restart.
    Frame(2);
    audio().Play(GameDefine::RoadUpSound, true);
    EXPECT_EQ(audio().PooledSource(GameDefine::RoadUpSound), first);
    EXPECT_EQ(audio().PoolSize(), 1u);
    EXPECT_FLOAT_EQ(first->volume(), 1.0f);  // the next play resets the volume
    EXPECT_TRUE(first->loop());
    EXPECT_FLOAT_EQ(first->time(), 0.0f);
}

TEST_F(AudioMgrTest, MutedPlaysMakeNoSourceUntilUnmuted) {
    qt::GameApp::PlayerState().m_Mute = true;
    audio().Play(GameDefine::RoadRotSound, false);
    EXPECT_EQ(audio().PooledSource(GameDefine::RoadRotSound), nullptr);
    EXPECT_FALSE(audio().IsPlaying(GameDefine::RoadRotSound));
    // The flag is cleared before the second Play because the mute state is consulted when a sound
    // is requested.
    qt::GameApp::PlayerState().m_Mute = false;
    audio().Play(GameDefine::RoadRotSound, false);
    EXPECT_NE(audio().PooledSource(GameDefine::RoadRotSound), nullptr);
}

TEST_F(AudioMgrTest, NamesNeverPlayedAndEmptyNamesAreIgnored) {
    audio().SetVolume("Audios/Never", 0.2f);
    audio().Play("", false);
    EXPECT_FALSE(audio().IsPlaying("Audios/Never"));
    EXPECT_FALSE(audio().IsPlaying(""));
    // Zero also shows that setting a volume or asking about an unknown name adds no pool entry.
    EXPECT_EQ(audio().PoolSize(), 0u);
}

TEST_F(AudioMgrTest, StopAllSoundLeavesTheMusicPlaying) {
    audio().Play(GameDefine::VehicleEngineLoop, true);
    audio().StopAllSound();
    EXPECT_FALSE(audio().IsPlaying(GameDefine::VehicleEngineLoop));
    // Stopping keeps the source pooled for reuse, so the count stays at 1.
    EXPECT_EQ(audio().PoolSize(), 1u);
    EXPECT_TRUE(audio().BackgroundMusic()->isPlaying());
}

TEST_F(AudioMgrTest, UnmutingPlaysTheMusicAtItsOwnVolume) {
    audio().PauseBGM();
    EXPECT_FALSE(audio().BackgroundMusic()->isPlaying());
    audio().PlayBGM();
    EXPECT_TRUE(audio().BackgroundMusic()->isPlaying());
    EXPECT_FLOAT_EQ(audio().BackgroundMusic()->volume(), 0.7f);
}

TEST(AudioMgrAlone, MusicCallsBeforeTheFirstPlayDoNothing) {
    platform::Engine engine;
    platform::GameObject* holder = platform::GameObject::Create("Audio");
    AudioMgr& audio = holder->AddComponent<AudioMgr>();
    // No frame has run, so there is no music source yet; both calls must tolerate that and create
    // none.
    audio.PauseBGM();
    audio.SetBGMVolume(0.5f);
    EXPECT_EQ(audio.BackgroundMusic(), nullptr);
}

}  // namespace
