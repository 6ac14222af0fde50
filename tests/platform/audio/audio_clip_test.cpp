/*
 * Checks how clips are made from float and 16-bit samples, which shapes Create refuses, and how
 * GetData hands frames back as floats. Sample counts and offsets are per channel, so one step
 * covers a value for each channel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "testing/log_capture.h"

namespace {

using platform::AudioClip;
using platform::AudioSampleFormat;

TEST(AudioClip, CreateDescribesTheSamples) {
    // 2205 samples at 22050 a second last 0.1 s.
    const auto mono = AudioClip::Create("Tone", std::vector<float>(2205, 0.25f), 1, 22050);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->name(), "Tone");
    EXPECT_EQ(mono->format(), AudioSampleFormat::Float32);
    EXPECT_EQ(mono->samples(), 2205);
    EXPECT_FLOAT_EQ(mono->length(), 0.1f);
    EXPECT_TRUE(mono->int16Data().empty());

    // 4000 values shared by 2 channels make 2000 samples, which last 2 s at 1000 a second.
    const auto stereo = AudioClip::Create("Pair", std::vector<std::int16_t>(4000, 0), 2, 1000);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->format(), AudioSampleFormat::Int16);
    EXPECT_EQ(stereo->samples(), 2000);
    EXPECT_FLOAT_EQ(stereo->length(), 2.0f);
}

TEST(AudioClip, CreateRefusesImpossibleShapes) {
    struct Case {
        std::size_t sampleCount;
        int channels;
        int frequency;
        const char* reason;
    };
    // 12 values would divide evenly among 3 channels, so that row is refused for its channel
    // count, not for a partial frame.
    const Case cases[] = {
        {10, 0, 22050, "0 channels"},
        {12, 3, 22050, "3 channels"},
        {10, 1, 0, "frequency 0"},
        {10, 1, -8000, "frequency -8000"},
        {11, 2, 22050, "11 samples do not make whole 2-channel frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        testing_support::LogCapture log;
        EXPECT_EQ(AudioClip::Create("Bad", std::vector<std::int16_t>(c.sampleCount), c.channels,
                                    c.frequency),
                  nullptr);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.reason));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"Bad\""));
    }
}

TEST(AudioClip, GetDataConvertsToFloatWithinRange) {
    // Two stereo frames, (-32768, 0) and (16384, 32767). Offset 1 reads the second: 16384 / 32768
    // is 0.5, while 32767 falls just short of 1.
    const auto clip =
        AudioClip::Create("Steps", std::vector<std::int16_t>{-32768, 0, 16384, 32767}, 2, 100);
    ASSERT_NE(clip, nullptr);
    std::vector<float> frame(2);
    ASSERT_TRUE(clip->GetData(frame, 1));
    EXPECT_FLOAT_EQ(frame[0], 0.5f);
    EXPECT_NEAR(frame[1], 1.0f, 1e-4f);
    ASSERT_TRUE(clip->GetData(frame, 0));
    EXPECT_FLOAT_EQ(frame[0], -1.0f);

    EXPECT_FALSE(clip->GetData(frame, 2));
    EXPECT_FALSE(clip->GetData(frame, -1));
    // Six values ask for three frames, and the clip has two.
    std::vector<float> tooMany(6);
    EXPECT_FALSE(clip->GetData(tooMany, 0));
}

}  // namespace
