// Clips whose samples arrive over several frames: compressed music decoded a
// slice a frame, and the Ogg Vorbis reader behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_loaders.h"
#include "platform/audio/vorbis_stream.h"
#include "platform/audio/wav_format.h"
#include "platform/audio/wav_test_files.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace {

using platform::AudioClip;

// Counts up from 1, one value a sample, and ends after `available` frames.
class CountingDecoder final : public platform::AudioSampleDecoder {
  public:
    // The available count may be smaller than the length the clip announces, which is how a test
    // gets a decoder that runs dry.
    CountingDecoder(int channels, int available) : channels_(channels), available_(available) {}
    int Decode(std::span<std::int16_t> out) override {
        // The span holds interleaved samples, so its size is divided by the channels to get
        // frames. Once all frames are given the result is 0.
        const int frames = std::min(static_cast<int>(out.size()) / channels_, available_ - given_);
        for (int i = 0; i < frames * channels_; ++i) {
            // The remainder keeps values within the 16-bit range however long the clip is.
            out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(next_++ % 30000);
        }
        given_ += frames;
        return frames;
    }

  private:
    int channels_;
    int available_;
    int given_ = 0;
    int next_ = 1;
};

// The frames argument is the length the clip reports, and the available one is what its decoder
// really delivers.
std::unique_ptr<AudioClip> Counting(const char* name, int channels, int frames, int available) {
    return AudioClip::CreateDecoding(name, channels, 22050, frames,
                                     std::make_unique<CountingDecoder>(channels, available));
}

TEST(DecodingClip, DecodesASliceAFrameOldestFirstUntilLoaded) {
    const int slice = 1000;
    std::unique_ptr<AudioClip> first = Counting("First", 2, 2500, 2500);
    std::unique_ptr<AudioClip> second = Counting("Second", 1, 800, 800);
    ASSERT_NE(first, nullptr);
    // Its length is known before a sample is decoded, and it reads as silence.
    EXPECT_EQ(first->samples(), 2500);
    EXPECT_FALSE(first->loaded());
    EXPECT_EQ(first->int16Data()[0], 0);

    // The budget is counted in frames, not samples, so the stereo clip uses it up no faster than a
    // mono one. It is shared by all waiting clips, the oldest first.
    EXPECT_EQ(AudioClip::DecodePending(slice), slice);
    EXPECT_EQ(AudioClip::DecodePending(slice), slice);
    EXPECT_FALSE(first->loaded());
    EXPECT_FALSE(second->loaded());
    // The first clip's last 500 frames and then the second one's first 500.
    EXPECT_EQ(AudioClip::DecodePending(slice), slice);
    EXPECT_TRUE(first->loaded());
    EXPECT_FALSE(second->loaded());
    // Both clips hold 3300 frames together and three calls took 3000, so 300 remain.
    EXPECT_EQ(AudioClip::DecodePending(slice), 300);
    EXPECT_TRUE(second->loaded());
    EXPECT_EQ(AudioClip::DecodePending(slice), 0);

    // The samples came in order, none lost at the seams of the slices.
    for (std::size_t i = 0; i < first->int16Data().size(); ++i) {
        // The stereo clip has 5000 samples, below the point where the decoder's count wraps, so
        // each value is simply its index plus one.
        ASSERT_EQ(first->int16Data()[i], static_cast<std::int16_t>(i + 1)) << i;
    }
    EXPECT_EQ(second->int16Data().back(), 800);
}

TEST(DecodingClip, AShortDecoderLeavesSilenceAndAGoneClipIsNotDecoded) {
    testing_support::LogCapture log;
    std::unique_ptr<AudioClip> gone = Counting("Gone", 1, 5000, 5000);
    std::unique_ptr<AudioClip> shortened = Counting("Short", 1, 300, 100);
    // Destroying a waiting clip must also take it out of the queue, or the DecodePending call at
    // the end would still find its 5000 frames.
    gone.reset();
    // Decodes the rest of this clip at once, without waiting for its turn.
    shortened->LoadAudioData();
    EXPECT_TRUE(shortened->loaded());
    EXPECT_EQ(shortened->samples(), 300);
    // The decoder gives 1 to 100 at indexes 0 to 99, and the samples from index 100 on stay zero.
    // The length remains 300, so 200 frames are reported as missing.
    EXPECT_EQ(shortened->int16Data()[99], 100);
    EXPECT_EQ(shortened->int16Data()[100], 0);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "\"Short\": the sound ends 200 frames early"));
    EXPECT_EQ(AudioClip::DecodePending(10000), 0);
}

TEST(DecodingClip, ImpossibleShapesAreRefused) {
    testing_support::LogCapture log;
    // Three channels, a negative length and a missing decoder each give a null clip.
    EXPECT_EQ(Counting("Three", 3, 10, 10), nullptr);
    EXPECT_EQ(Counting("Negative", 1, -1, 0), nullptr);
    EXPECT_EQ(AudioClip::CreateDecoding("NoDecoder", 1, 22050, 10, nullptr), nullptr);
    // An empty clip has nothing to wait for.
    std::unique_ptr<AudioClip> empty = Counting("Empty", 1, 0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->loaded());
}

TEST(VorbisStream, BytesThatAreNoOggVorbisAreRefusedWithAReason) {
    testing_support::TempFolder folder;
    const std::vector<std::uint8_t> wav =
        platform::EncodeWav16(std::vector<std::int16_t>(100), 1, 22050);
    // Begins as an Ogg page does but stops after ten bytes, so recognising the opening letters is
    // not enough to accept a file.
    const std::vector<std::uint8_t> oggHeaderOnly = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"wav", wav},
        {"ogg_header_only", oggHeaderOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        // The same bytes are tried twice: from memory, where the reason comes back as text, and
        // then from a file, where the loader must log an error with the path.
        EXPECT_EQ(platform::VorbisStream::Open(c.bytes, reason), nullptr);
        EXPECT_NE(reason, "");

        testing_support::LogCapture log;
        const auto file = folder.path() / (std::string(c.name) + ".ogg");
        audio_testing::WriteBytes(file, c.bytes);
        EXPECT_EQ(platform::LoadVorbisClip(file), nullptr);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, file.string()));
    }
}

}  // namespace
