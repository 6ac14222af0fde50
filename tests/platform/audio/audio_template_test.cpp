/*
 * Builds game objects from JSON descriptions and checks that their audio sources come out with the
 * right clip and settings, even when the clip cannot be found. SetUp registers the loaders and
 * component types, writes sound files into a temporary folder and makes that folder the only
 * resource root, so clips are named by a path inside it without an extension. Resources is reached
 * through static calls, so TearDown unloads the clips and clears the roots for the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_loaders.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register_components.h"
#include "platform/audio/wav_format.h"
#include "platform/audio/wav_test_files.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::Json;
using platform::Resources;

// Sources made from templates, with clips loaded by resource path.
class AudioTemplateTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        platform::RegisterAudioLoaders();
        platform::RegisterAudioComponents(platform::ComponentRegistry::Get());
        // 11025 samples at 22050 a second give the half second that the length check and the loop
        // test rely on.
        const std::vector<std::int16_t> halfSecond(11025, 100);
        audio_testing::WriteBytes(folder.path() / "Audios" / "Beep.wav",
                                  platform::EncodeWav16(halfSecond, 1, 22050));
        // Only the first four bytes of a WAV header: the file is found, but no clip can be read
        // from it.
        audio_testing::WriteBytes(folder.path() / "Audios" / "Broken.wav", {'R', 'I', 'F', 'F'});
        Resources::SetRoots({folder.path()});
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoots({});
    }

    platform::GameObject* Build(const Json& description) {
        // The name passed here turns up in warnings, which lets a test check that the message says
        // where the fault lies.
        return platform::InstantiateDescription(description, "test template", nullptr);
    }

    testing_support::TempFolder folder;
};

TEST_F(AudioTemplateTest, ClipsLoadByResourcePath) {
    AudioClip* beep = Resources::Load<AudioClip>("Audios/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);
    // A second load returns the same object, so clips can be compared by pointer.
    EXPECT_EQ(Resources::Load<AudioClip>("Audios/Beep"), beep);

    testing_support::LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Audios/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Broken.wav"));
}

TEST_F(AudioTemplateTest, TemplateSettingsConfigureTheSource) {
    platform::GameObject* object = Build(Json::parse(R"({
        "name": "Jukebox",
        "components": [
            {"type": "AudioSource", "clip": "Audios/Beep", "volume": 3.0, "loop": true,
             "playOnAwake": true},
            {"type": "AudioListener"}
        ]})"));
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(object->GetComponent<platform::AudioListener>(), nullptr);
    EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("Audios/Beep"));
    // The template's 3.0 is brought into range just as set_volume would do it.
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_TRUE(source->loop());
    // Nothing here called Play: playOnAwake started the source while it was being built.
    EXPECT_TRUE(source->isPlaying());
    // More than two passes of the half-second clip, so only the loop setting can keep it playing.
    Seconds(1.2f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTemplateTest, MissingClipLeavesASilentSourceAndSaysWhere) {
    testing_support::LogCapture log;
    platform::GameObject* object = Build(Json::parse(R"({
        "name": "Mute",
        "components": [{"type": "AudioSource", "clip": "Audios/Nowhere", "playOnAwake": false}]
    })"));
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    // A missing clip costs a warning, not the object: the component is still there, with a null
    // clip and its other settings applied.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Audios/Nowhere"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "test template"));
    // With no clip to play, Play leaves the source silent.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
