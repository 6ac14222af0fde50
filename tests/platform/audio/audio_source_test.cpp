/*
 * Checks how an audio source keeps its playing state and clip position as simulated time is
 * stepped. Each test gets a fresh source with a one-second clip, and many step to just before and
 * just after the expected end, so a check does not hang on the exact frame. isPlaying covers
 * one-shots as well as the source's own clip, while time follows the clip alone. The time scale
 * and the listener's pause are static settings that reach beyond one source, so the tests that
 * change them set them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using platform::AudioClip;
using platform::AudioListener;
using platform::AudioSource;
using platform::GameObject;

// A clip of `seconds` at a coarse rate, enough for bookkeeping.
std::unique_ptr<AudioClip> SilentClip(const char* name, float seconds) {
    const int frequency = 1000;
    // Rounds because a float product can land just below a whole number and would lose a sample if
    // cut off. The samples are zero from the vector's own initialisation.
    return AudioClip::Create(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(std::lround(seconds * frequency))),
        1, frequency);
}

class AudioSourceTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        clip = SilentClip("OneSecond", 1.0f);
        speaker = GameObject::Create("Speaker");
        source = &speaker->AddComponent<AudioSource>();
        // The source gets a plain pointer; the fixture keeps ownership of the clip.
        source->set_clip(clip.get());
    }

    std::unique_ptr<AudioClip> clip;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        float seconds;
    };
    // The sign of the pitch does not change the duration: a pitch of -2 ends the one-second clip
    // after 0.5 s, just as 2 does.
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}, Case{-2.0f, 0.5f}}) {
        SCOPED_TRACE(c.pitch);
        source->set_pitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Seconds(c.seconds - 0.1f);
        EXPECT_TRUE(source->isPlaying());
        // time() is the position in the clip, not the time waited: at pitch 2, 0.4 s of waiting
        // gives 0.8.
        EXPECT_NEAR(source->time(), (c.seconds - 0.1f) * std::fabs(c.pitch), 0.02f);
        Seconds(0.2f);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, RunsOnScaledGameTime) {
    platform::Time::set_timeScale(0.5f);
    source->Play();
    // At half speed the one-second clip needs 2 s of stepping, so it still plays at 1.9 and has
    // ended at 2.1.
    Seconds(1.9f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    platform::Time::set_timeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    source->set_loop(true);
    source->Play();
    Seconds(2.5f);
    EXPECT_TRUE(source->isPlaying());
    // Two full passes and half of a third: 2.5 s leaves 0.5.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);

    // Turning the loop off lets it end at the close of the current pass.
    source->set_loop(false);
    // Carries on from 0.5, so the position is 0.9 here and would be 1.1 after the next wait, past
    // the end.
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeUntilUnpause) {
    source->Play();
    Seconds(0.5f);
    source->Pause();
    // A paused source counts as not playing, though it keeps its position.
    EXPECT_FALSE(source->isPlaying());
    Seconds(3.0f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Resumes from 0.5: the 3 s spent paused add nothing, and the end falls between 0.9 and 1.1.
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());

    // Pausing a stopped source does not make a later UnPause start it.
    source->Pause();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    source->Play();
    Seconds(0.6f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // Without the restart only 0.4 s would have been left, so still playing after 0.9 s shows that
    // the clip began again.
    Seconds(0.9f);
    EXPECT_TRUE(source->isPlaying());

    source->Pause();
    // Play on a paused source starts over, where UnPause would resume.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, StopEndsEverythingAndRewinds) {
    const auto blip = SilentClip("Blip", 0.5f);
    source->Play();
    source->PlayOneShot(blip.get());
    Seconds(0.2f);
    // One Stop ends the clip and the one-shot; had the blip gone on, isPlaying would still be
    // true.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipWithoutTouchingIt) {
    const auto chime = SilentClip("Chime", 1.5f);
    // The source's own clip is never started, so isPlaying is true through the one-shot alone and
    // time stays 0.
    source->PlayOneShot(chime.get(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), clip.get());
    EXPECT_EQ(source->time(), 0.0f);
    // The chime lasts 1.5 s, longer than the source's clip, so the end seen here is the chime's
    // own.
    Seconds(1.4f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClampedIntoRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float given;
        float volume;
        float spatialBlend;
        float pitch;
    };
    // Volume and blend are held to 0..1 and pitch to -3..3, so -7 gives 0, 0 and -3. NaN has no
    // nearest bound: it becomes 0 for volume and blend, and 1 for pitch.
    const Case cases[] = {
        {0.3f, 0.3f, 0.3f, 0.3f},   {-0.5f, 0.0f, 0.0f, -0.5f}, {1.7f, 1.0f, 1.0f, 1.7f},
        {-7.0f, 0.0f, 0.0f, -3.0f}, {9.0f, 1.0f, 1.0f, 3.0f},   {nan, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        source->set_volume(c.given);
        source->set_spatialBlend(c.given);
        source->set_pitch(c.given);
        EXPECT_EQ(source->volume(), c.volume);
        EXPECT_EQ(source->spatialBlend(), c.spatialBlend);
        EXPECT_EQ(source->pitch(), c.pitch);
    }
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->set_clip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    // A clip that is unloaded while playing silences the source.
    source->set_clip(clip.get());
    source->Play();
    // Destroys the clip while the source still refers to it. clip() turns null at once; the
    // playing state is checked after a frame.
    clip.reset();
    EXPECT_EQ(source->clip(), nullptr);
    Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    const auto other = SilentClip("Other", 2.0f);
    source->Play();
    source->set_clip(other.get());
    // No frame is stepped before this check: the change itself stops playback.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OnlyEnabledSourcesPlay) {
    source->Play();
    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());

    testing_support::LogCapture log;
    // Play on a disabled source logs a warning and starts nothing.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "disabled audio source"));

    source->set_enabled(true);
    // Off for this first round, so that switching the object off and on is seen to start nothing
    // by itself.
    source->set_playOnAwake(false);
    speaker->SetActive(false);
    speaker->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    // playOnAwake plays each time the source comes back on.
    source->set_playOnAwake(true);
    speaker->SetActive(false);
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SeekingStaysWithinTheClip) {
    source->Play();
    // The seek leaves 0.25 s of the clip: still playing after 0.2 s, over after 0.3 s.
    source->set_time(0.75f);
    Seconds(0.2f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->set_time(-1.0f);
    EXPECT_EQ(source->time(), 0.0f);
    source->set_time(5.0f);
    // A seek past the end stops at the clip's length, 1.0, and the next frame ends playback.
    EXPECT_EQ(source->time(), 1.0f);
    Frame();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    source->Play();
    Seconds(0.3f);
    AudioListener::set_pause(true);
    EXPECT_TRUE(AudioListener::pause());
    Seconds(2.0f);
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    AudioListener::set_pause(false);
    // Carries on from 0.3, so the clip is at 0.9 here and over by the next wait; the 2 s of
    // listener pause do not count.
    Seconds(0.6f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeIsClamped) {
    for (const auto& [given, expected] :
         {std::pair{0.4f, 0.4f}, std::pair{-1.0f, 0.0f}, std::pair{3.0f, 1.0f}}) {
        AudioListener::set_volume(given);
        EXPECT_EQ(AudioListener::volume(), expected);
    }
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheSystem) {
    auto& system = engine.System<platform::AudioSystem>();
    ASSERT_EQ(system.sources().size(), 1u);
    source->Play();
    // Takes the source with it, so neither speaker nor source may be used after the frames below.
    platform::Destroy(speaker);
    Frame(2);
    EXPECT_TRUE(system.sources().empty());
}

}  // namespace
