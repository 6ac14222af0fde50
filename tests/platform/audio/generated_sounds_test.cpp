#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_loaders.h"
#include "platform/core/resources.h"
#include "testing/engine_fixture.h"

namespace {

using platform::AudioClip;
using platform::Resources;

// The sounds the build generates, read back by the paths the game asks for.
class GeneratedSoundsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
#ifdef QT_GENERATED_ASSETS_DIR
        platform::RegisterAudioLoaders();
        Resources::SetRoots({QT_GENERATED_ASSETS_DIR});
#else
        // A skip raised in SetUp keeps the test body from running, while TearDown still runs.
        GTEST_SKIP() << "built without the generated assets";
#endif
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoots({});
    }
};

TEST_F(GeneratedSoundsTest, EverySoundTheGamePlaysLoads) {
    struct Case {
        const char* path;
        float minSeconds;
        float maxSeconds;
        bool loops;
    };
    const Case cases[] = {
        {"Audios/Clickup", 0.05f, 0.5f, false},
        {"Audios/Whoosh_Swish_Small_05", 0.1f, 0.6f, false},
        {"Audios/Collect_Coin_03", 0.2f, 1.0f, false},
        {"Audios/Collect_Coin_04", 0.2f, 1.0f, false},
        {"Audios/Collect_Coin_05", 0.2f, 1.0f, false},
        {"Audios/Pickup_Star", 0.2f, 1.5f, false},
        {"Audios/Truck_Loop", 0.5f, 4.0f, true},
        {"Audios/BGM", 16.0f, 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioClip* clip = Resources::Load<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr);
        // Only the music is long enough to be decoded over several frames.
        EXPECT_EQ(clip->loaded(), std::string(c.path) != "Audios/BGM");
        clip->LoadAudioData();
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);

        const auto samples = clip->int16Data();
        int peak = 0;
        for (const std::int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        // Audible, and not clipped.
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32000);
        const int first = samples.front();
        const int last = samples.back();
        if (c.loops) {
            // The end runs on into the start without a click.
            EXPECT_LT(std::abs(last - first), 4000);
        } else {
            // One-shots end in silence and begin quietly: their attack takes a
            // millisecond or two, which the codec smears over the first sample.
            EXPECT_LT(std::abs(first), peak / 16);
            EXPECT_LT(std::abs(last), 200);
        }
    }
}

#ifdef QT_SOUND_SOURCES_DIR
// The shipped Ogg Vorbis files keep what the generator wrote: the same number
// of frames (a source plays for its clip's length) and the same loudness. The
// waveform itself differs where the sound is noise, which the codec rebuilds.
TEST_F(GeneratedSoundsTest, CompressedSoundsKeepTheGeneratedLengthAndSound) {
    for (const char* name :
         {"Clickup", "Whoosh_Swish_Small_05", "Collect_Coin_03", "Collect_Coin_04",
          "Collect_Coin_05", "Pickup_Star", "Truck_Loop", "BGM"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<AudioClip> original = platform::LoadWavClip(
            std::filesystem::path(QT_SOUND_SOURCES_DIR) / "Audios" / (std::string(name) + ".wav"));
        AudioClip* shipped = Resources::Load<AudioClip>(std::string("Audios/") + name);
        ASSERT_NE(original, nullptr);
        ASSERT_NE(shipped, nullptr);
        shipped->LoadAudioData();
        ASSERT_EQ(shipped->samples(), original->samples());
        double generated = 0.0;
        double decoded = 0.0;
        for (std::size_t i = 0; i < original->int16Data().size(); ++i) {
            generated += std::pow(static_cast<double>(original->int16Data()[i]), 2.0);
            decoded += std::pow(static_cast<double>(shipped->int16Data()[i]), 2.0);
        }
        // Within 1.5 dB of energy.
        const double decibels = 10.0 * std::log10(decoded / generated);
        EXPECT_LT(std::fabs(decibels), 1.5);
    }
}
#endif

}  // namespace
