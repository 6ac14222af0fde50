#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_loaders.h"
#include "platform/audio/wav_format.h"
#include "platform/audio/wav_test_files.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace {

using audio_testing::BuildWav;
using audio_testing::WavSpec;
using audio_testing::WriteBytes;
using platform::AudioClip;
using platform::LoadWavClip;
using platform::LogLevel;
using testing_support::TempFolder;

std::vector<std::int16_t> ClipSamples(const AudioClip& clip) {
    return {clip.int16Data().begin(), clip.int16Data().end()};
}

TEST(WavLoader, EncodedClipsReadBackUnchanged) {
    struct Case {
        const char* name;
        int channels;
        int frequency;
        std::vector<std::int16_t> samples;
    };
    const std::vector<Case> cases = {
        {"mono", 1, 22050, {0, 1, -1, 32767, -32768, 1234}},
        {"stereo", 2, 44100, {100, -100, 32767, -32768, 7, 8}},
        {"odd_rate_single_frame", 1, 8000, {-5}},
        {"empty", 2, 22050, {}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path() / (std::string(c.name) + ".wav");
        WriteBytes(file, platform::EncodeWav16(c.samples, c.channels, c.frequency));

        const std::unique_ptr<AudioClip> clip = LoadWavClip(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), static_cast<int>(c.samples.size()) / c.channels);
        EXPECT_EQ(ClipSamples(*clip), c.samples);
        EXPECT_FLOAT_EQ(clip->length(),
                        static_cast<float>(c.samples.size() / c.channels) / c.frequency);
    }
}

TEST(WavLoader, EightBitSamplesAreWidenedAroundTheirMidpoint) {
    WavSpec spec;
    spec.bits = 8;
    spec.channels = 2;
    spec.data = {0, 128, 255, 64};
    platform::WavContent content;
    std::string reason;
    ASSERT_TRUE(platform::DecodeWav(BuildWav(spec), content, reason)) << reason;
    EXPECT_EQ(content.channels, 2);
    EXPECT_EQ(content.samples, (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));
}

TEST(WavLoader, SkipsUnknownChunksIncludingTheirPadByte) {
    for (int extra : {0, 3, 10}) {
        SCOPED_TRACE(extra);
        WavSpec spec;
        spec.extraChunkBytes = extra;
        spec.data = {0x34, 0x12, 0xCC, 0xED};
        platform::WavContent content;
        std::string reason;
        ASSERT_TRUE(platform::DecodeWav(BuildWav(spec), content, reason)) << reason;
        EXPECT_EQ(content.samples, (std::vector<std::int16_t>{0x1234, -0x1234}));
    }
}

TEST(WavLoader, ReadsExtensibleHeadersOfPlainPcm) {
    WavSpec spec;
    spec.encoding = 0xFFFE;
    spec.formatSize = 40;
    std::vector<std::uint8_t> bytes = BuildWav(spec);
    // The subformat's first bytes sit 24 bytes into the fmt body (12 + 8 + 24).
    bytes[44] = 1;
    platform::WavContent content;
    std::string reason;
    EXPECT_TRUE(platform::DecodeWav(bytes, content, reason)) << reason;
}

TEST(WavLoader, RejectsMalformedFilesNamingFileAndReason) {
    struct Case {
        const char* name;
        std::function<void(WavSpec&)> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not_riff", [](WavSpec& s) { s.riff = "RIFX"; }, "no RIFF tag"},
        {"not_wave", [](WavSpec& s) { s.form = "AVI "; }, "'AVI ', expected 'WAVE'"},
        {"no_fmt", [](WavSpec& s) { s.withFormat = false; }, "before any fmt chunk"},
        {"nothing", [](WavSpec& s) { s.withFormat = s.withData = false; }, "no fmt chunk"},
        {"no_data", [](WavSpec& s) { s.withData = false; }, "no data chunk"},
        {"data_first", [](WavSpec& s) { s.dataFirst = true; }, "before any fmt chunk"},
        {"short_fmt", [](WavSpec& s) { s.formatSize = 14; }, "expected at least 16"},
        {"float", [](WavSpec& s) { s.encoding = 3; }, "encoding 3 is not PCM"},
        {"bits24", [](WavSpec& s) { s.bits = 24; }, "24 bits a sample"},
        {"six_channels", [](WavSpec& s) { s.channels = 6; }, "6 channels"},
        {"zero_channels", [](WavSpec& s) { s.channels = 0; }, "0 channels"},
        {"rate_zero", [](WavSpec& s) { s.frequency = 0; }, "sample rate 0"},
        {"bad_align", [](WavSpec& s) { s.blockAlign = 3; }, "block align 3, expected 2"},
        {"truncated", [](WavSpec& s) { s.dataSizeClaim = 4000; }, "claims 4000 bytes"},
        {"half_frame",
         [](WavSpec& s) {
             s.data = {1, 2, 3};
         },
         "not a whole number"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavSpec spec;
        c.spoil(spec);
        const auto file = folder.path() / (std::string(c.name) + ".wav");
        WriteBytes(file, BuildWav(spec));

        testing_support::LogCapture log;
        EXPECT_EQ(LoadWavClip(file), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << "file not named";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << "expected reason: " << c.reason;
    }
}

TEST(WavLoader, RejectsFilesTooShortOrMissing) {
    TempFolder folder;
    const auto empty = folder.path() / "empty.wav";
    WriteBytes(empty, {'R', 'I', 'F', 'F'});
    testing_support::LogCapture log;
    EXPECT_EQ(LoadWavClip(empty), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "too short for a RIFF header"));
    EXPECT_EQ(LoadWavClip(folder.path() / "absent.wav"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "absent.wav\" not loaded: the file cannot be opened"));
}

}  // namespace
