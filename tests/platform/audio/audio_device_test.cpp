/*
 * Checks what the audio system and its sources ask of an output device, without making a sound.
 * The fixture gives the system a device that records each voice, keeps a raw pointer to it, and
 * sets up one source with a short clip. Tests then act on the source, let game time pass with
 * Frame or Seconds, and compare the recorded voices. Later tests swap the device, take it away or
 * make it fail to open, and the last one tries the null device alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/game_object.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::AudioSystem;
using platform::GameObject;
using platform::ListenerParams;
using platform::VoiceId;
using platform::VoiceParams;

// Remembers what the system asked of it, voice by voice.
class RecordingDevice final : public platform::AudioDevice {
  public:
    struct Voice {
        std::string clip;
        float startTime = 0.0f;
        VoiceParams params;
        bool paused = false;
        bool stopped = false;
    };

    explicit RecordingDevice(bool opens = true) : opens_(opens) {}

    bool Open() override { return opens_; }
    void Close() override {
        if (closedFlag != nullptr) {
            *closedFlag = true;
        }
    }
    // Ids count up from 1 in the order voices start, which lets a test ask for voice 3 by number.
    // Stopped voices keep their entry, so the size of the map is the number of voices ever
    // started.
    VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params, float startTime) override {
        const VoiceId id = next_++;
        voices[id] = Voice{clip.name(), startTime, params, false, false};
        return id;
    }
    void SetVoiceParams(VoiceId voice, const VoiceParams& params) override {
        // Unlike operator[], at() throws for an unknown id, so a call for a voice that was never
        // started fails the test and does not add an entry.
        voices.at(voice).params = params;
    }
    void SetVoicePaused(VoiceId voice, bool paused) override { voices.at(voice).paused = paused; }
    // A seek overwrites the start time, so the field holds the last position the system asked for.
    void SeekVoice(VoiceId voice, float time) override { voices.at(voice).startTime = time; }
    void StopVoice(VoiceId voice) override { voices.at(voice).stopped = true; }
    void SetListener(const ListenerParams& params) override { listener = params; }

    // Counts voices not yet stopped; a paused voice is still included.
    int Sounding() const {
        int count = 0;
        for (const auto& [id, voice] : voices) {
            count += voice.stopped ? 0 : 1;
        }
        return count;
    }

    std::map<VoiceId, Voice> voices;
    ListenerParams listener;
    bool* closedFlag = nullptr;  // outlives the device, which the system deletes

  private:
    bool opens_;
    VoiceId next_ = 1;
};

class AudioDeviceTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // 1000 mono samples at 1000 Hz make a clip of exactly one second, which the waits in the
        // tests below rely on.
        clip = AudioClip::Create("Horn", std::vector<std::int16_t>(1000), 1, 1000);
        auto owned = std::make_unique<RecordingDevice>();
        // The pointer is taken before the move, after which the system owns the device. It may be
        // used only until the system drops that device.
        device = owned.get();
        ASSERT_TRUE(engine.System<AudioSystem>().SetDevice(std::move(owned)));
        speaker = GameObject::Create("Speaker");
        source = &speaker->AddComponent<AudioSource>();
        source->set_clip(clip.get());
    }

    std::unique_ptr<AudioClip> clip;
    RecordingDevice* device = nullptr;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioDeviceTest, VoiceFollowsTheSourceFromPlayToItsEnd) {
    source->set_volume(0.6f);
    source->Play();
    ASSERT_EQ(device->voices.size(), 1u);
    // References into a std::map stay valid when other entries are added, so this one can be read
    // throughout the test.
    RecordingDevice::Voice& voice = device->voices.begin()->second;
    EXPECT_EQ(voice.clip, "Horn");
    EXPECT_FLOAT_EQ(voice.params.volume, 0.6f);

    source->set_mute(true);
    // Muting keeps the voice and sends it zero volume at once, with no frame in between.
    EXPECT_EQ(voice.params.volume, 0.0f);
    source->set_mute(false);
    source->Pause();
    EXPECT_TRUE(voice.paused);
    source->UnPause();
    EXPECT_FALSE(voice.paused);

    // Just past the clip's one second, so the source reaches its end and must stop the voice
    // itself.
    Seconds(1.1f);
    EXPECT_TRUE(voice.stopped);
    EXPECT_EQ(device->Sounding(), 0);
}

TEST_F(AudioDeviceTest, RestartAndOneShotsUseFreshVoices) {
    source->Play();
    source->Play();
    source->PlayOneShot(clip.get(), 0.5f);
    // Each Play starts a voice and the second one stops the first, while the one-shot plays
    // alongside. That makes three started and two still sounding.
    EXPECT_EQ(device->voices.size(), 3u);
    EXPECT_EQ(device->Sounding(), 2);
    EXPECT_FLOAT_EQ(device->voices.at(3).params.volume, 0.5f);
    EXPECT_FALSE(device->voices.at(3).params.loop);

    source->set_enabled(false);
    EXPECT_EQ(device->Sounding(), 0);
}

// Gives silence, as much as asked.
class SilentDecoder final : public platform::AudioSampleDecoder {
  public:
    int Decode(std::span<std::int16_t> out) override {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        // The result is a number of frames; it equals the number of samples only because the clips
        // decoded here are mono.
        return static_cast<int>(out.size());
    }
};

// Music still decoding plays in game time from the start; the device hears it from
// where the source has got to once its last slice is in.
TEST_F(AudioDeviceTest, AClipStillDecodingIsHeardOnceLoadedFromWhereTheSourceIs) {
    // Three slices' worth, so two frames leave the clip unfinished and the third completes it.
    constexpr int kFrames = AudioClip::kFramesDecodedPerFrame * 3;
    std::unique_ptr<AudioClip> music =
        AudioClip::CreateDecoding("Music", 1, 22050, kFrames, std::make_unique<SilentDecoder>());
    source->set_clip(music.get());
    source->set_loop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(device->voices.empty());
    Frame(2);
    EXPECT_TRUE(device->voices.empty());
    EXPECT_FALSE(music->loaded());
    Frame(1);
    ASSERT_TRUE(music->loaded());
    ASSERT_EQ(device->voices.size(), 1u);
    const RecordingDevice::Voice& voice = device->voices.begin()->second;
    EXPECT_EQ(voice.clip, "Music");
    // The voice starts at the source's current time rather than at zero, so the music does not lag
    // behind game time.
    EXPECT_NEAR(voice.startTime, source->time(), 1e-6f);
    EXPECT_GT(voice.startTime, 0.0f);
    EXPECT_TRUE(voice.params.loop);
}

TEST_F(AudioDeviceTest, AStoppedSourceStartsNoVoiceWhenItsClipIsLoaded) {
    std::unique_ptr<AudioClip> music =
        AudioClip::CreateDecoding("Music", 1, 22050, AudioClip::kFramesDecodedPerFrame * 2,
                                  std::make_unique<SilentDecoder>());
    source->set_clip(music.get());
    source->Play();
    source->Stop();
    // Two slices are done within three frames, so the clip does finish loading; the earlier Stop
    // must have cancelled the pending start.
    Frame(3);
    EXPECT_TRUE(music->loaded());
    EXPECT_TRUE(device->voices.empty());
}

TEST_F(AudioDeviceTest, PlayingSourcesCarryOnOnANewDevice) {
    source->set_loop(true);
    source->Play();
    Seconds(0.5f);
    bool oldDeviceClosed = false;
    // The old device is deleted during the swap, so its closing can be seen only through a flag
    // that lives in the test.
    device->closedFlag = &oldDeviceClosed;
    auto next = std::make_unique<RecordingDevice>();
    RecordingDevice* replacement = next.get();
    engine.System<AudioSystem>().SetDevice(std::move(next));
    EXPECT_TRUE(oldDeviceClosed);
    ASSERT_EQ(replacement->voices.size(), 1u);
    // The source had played for half a second, and the new voice must pick up there rather than
    // restart.
    EXPECT_NEAR(replacement->voices.begin()->second.startTime, 0.5f, 0.02f);
    EXPECT_TRUE(replacement->voices.begin()->second.params.loop);
}

// The window closes the device on a thread of its own while the game is torn down:
// once taken, nothing the sources do may reach it, and it is handed over unclosed.
TEST_F(AudioDeviceTest, ATakenDeviceIsLeftOpenAndNoSourceReachesItAgain) {
    source->set_loop(true);
    source->Play();
    source->PlayOneShot(clip.get(), 0.5f);
    bool closed = false;
    device->closedFlag = &closed;

    std::unique_ptr<platform::AudioDevice> taken = engine.System<AudioSystem>().TakeDevice();
    // Ownership has passed to the test, so the raw pointer remains valid for the checks below.
    EXPECT_EQ(taken.get(), device);
    EXPECT_EQ(engine.System<AudioSystem>().device(), nullptr);
    EXPECT_FALSE(closed);

    // A copy, not a reference, so later changes on the device would show up as differences.
    const auto before = device->voices;
    source->set_volume(0.2f);
    source->Pause();
    Seconds(0.5f);
    source->Stop();
    speaker->transform().set_position({3, 0, 0});
    // A source created after the device was taken must not reach it either; a voice started by it
    // would change the count below.
    GameObject::Create("Another")->AddComponent<AudioSource>().PlayOneShot(clip.get(), 1.0f);
    Frame();
    ASSERT_EQ(device->voices.size(), before.size());
    for (const auto& [id, voice] : device->voices) {
        EXPECT_EQ(voice.paused, before.at(id).paused) << id;
        EXPECT_EQ(voice.stopped, before.at(id).stopped) << id;
        EXPECT_FLOAT_EQ(voice.params.volume, before.at(id).params.volume) << id;
    }
    EXPECT_FALSE(closed);
    taken->Close();
    EXPECT_TRUE(closed);
}

TEST_F(AudioDeviceTest, DeviceThatFailsToOpenLeavesSilence) {
    testing_support::LogCapture log;
    // The failed device is not kept and the fixture's first one is gone from the system too, so
    // the raw pointer must not be used from here on.
    EXPECT_FALSE(engine.System<AudioSystem>().SetDevice(std::make_unique<RecordingDevice>(false)));
    EXPECT_EQ(engine.System<AudioSystem>().device(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Audio device did not open"));
    // Bookkeeping goes on without a device.
    source->Play();
    // Half of the one-second clip, so the source should still be playing.
    Seconds(0.5f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioDeviceTest, ListenerAndPlacedSourcesReachTheDevice) {
    GameObject* ears = GameObject::Create("Ears");
    ears->AddComponent<platform::AudioListener>();
    ears->transform().set_position({1, 2, 3});
    source->set_spatialBlend(1.0f);
    source->Play();
    // Moved after Play, so the new position can reach the voice only as an update, not with its
    // start.
    speaker->transform().set_position({4, 0, 0});
    platform::AudioListener::set_volume(0.25f);
    Frame();
    EXPECT_EQ(device->listener.position.x, 1.0f);
    EXPECT_EQ(device->listener.position.z, 3.0f);
    EXPECT_EQ(device->listener.volume, 0.25f);
    EXPECT_EQ(device->voices.begin()->second.params.position.x, 4.0f);

    // A later listener is heard from only once the first goes away.
    GameObject* second = GameObject::Create("SecondEars");
    second->AddComponent<platform::AudioListener>();
    second->transform().set_position({9, 0, 0});
    GameObject* third = GameObject::Create("ThirdEars");
    third->AddComponent<platform::AudioListener>();
    Frame();
    EXPECT_EQ(device->listener.position.x, 1.0f);
    ears->SetActive(false);
    Frame();
    // Nine is the second listener's place, while the third was never moved there. The next in line
    // takes over, not the newest.
    EXPECT_EQ(device->listener.position.x, 9.0f);
}

TEST(NullAudioDevice, CountsVoicesWhileOpen) {
    platform::NullAudioDevice device;
    const auto clip = AudioClip::Create("Tick", std::vector<std::int16_t>(10), 1, 1000);
    // A closed device starts nothing and answers with id 0, so 0 never names a live voice.
    EXPECT_EQ(device.StartVoice(*clip, {}, 0.0f), 0u);
    ASSERT_TRUE(device.Open());
    const VoiceId first = device.StartVoice(*clip, {}, 0.0f);
    const VoiceId second = device.StartVoice(*clip, {}, 0.0f);
    EXPECT_NE(first, second);
    EXPECT_EQ(device.liveVoices(), 2);
    device.StopVoice(first);
    EXPECT_EQ(device.liveVoices(), 1);
    device.Close();
    EXPECT_EQ(device.liveVoices(), 0);
    // Closing drops the live voices but keeps the running total, and the start refused before Open
    // is not part of it.
    EXPECT_EQ(device.startedVoices(), 2);
}

}  // namespace
