/*
 * Checks the WAV reader from both ends: clips encoded by EncodeWav16 must load back unchanged, and
 * byte layouts made by BuildWav must decode or be refused for the right reason. Tests of good
 * layouts call DecodeWav on bytes in memory and print its reason on failure. Tests of bad files
 * write to a temporary folder and go through LoadWavClip, which returns null and logs an error.
 */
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
using audio_testing::WavLayout;
using audio_testing::WriteBytes;
using platform::AudioClip;
using platform::LoadWavClip;
using platform::LogLevel;
using testing_support::TempFolder;

// Copies the samples into a vector so that EXPECT_EQ can compare them with the expected list and
// print both.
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
    // Samples of all channels are interleaved, so the six stereo values are three frames. The
    // values include both 16-bit limits, and the last case has no frames at all.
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
        // The clip is named after the file without its folder or extension: "mono.wav" gives
        // "mono".
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        // samples() counts frames, not single values: six stereo values give 6 / 2 = 3.
        EXPECT_EQ(clip->samples(), static_cast<int>(c.samples.size()) / c.channels);
        EXPECT_EQ(ClipSamples(*clip), c.samples);
        EXPECT_FLOAT_EQ(clip->length(),
                        static_cast<float>(c.samples.size() / c.channels) / c.frequency);
    }
}

// Eight-bit samples are unsigned with silence at 128, so each becomes (value - 128) * 256: 0 gives
// -32768, 255 gives 127 * 256 = 32512 and 64 gives -64 * 256 = -16384.
TEST(WavLoader, EightBitSamplesAreWidenedAroundTheirMidpoint) {
    WavLayout layout;
    layout.bits = 8;
    layout.channels = 2;
    layout.data = {0, 128, 255, 64};
    platform::WavContent content;
    std::string reason;
    ASSERT_TRUE(platform::DecodeWav(BuildWav(layout), content, reason)) << reason;
    EXPECT_EQ(content.channels, 2);
    EXPECT_EQ(content.samples, (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));
}

TEST(WavLoader, SkipsUnknownChunksIncludingTheirPadByte) {
    // An empty chunk, an odd one that is followed by a pad byte, and an even one without. A reader
    // that forgot the pad after 3 bytes would look for the next tag one byte too early.
    for (int extra : {0, 3, 10}) {
        SCOPED_TRACE(extra);
        WavLayout layout;
        layout.extraChunkBytes = extra;
        // Low byte first: 34 12 is 0x1234, and CC ED is 0xEDCC, which as a signed 16-bit value is
        // -0x1234.
        layout.data = {0x34, 0x12, 0xCC, 0xED};
        platform::WavContent content;
        std::string reason;
        ASSERT_TRUE(platform::DecodeWav(BuildWav(layout), content, reason)) << reason;
        EXPECT_EQ(content.samples, (std::vector<std::int16_t>{0x1234, -0x1234}));
    }
}

TEST(WavLoader, ReadsExtensibleHeadersOfPlainPcm) {
    WavLayout layout;
    layout.encoding = 0xFFFE;
    // BuildWav fills the body with zeros after its first 16 bytes, so the subformat stays 0 until
    // it is patched below.
    layout.formatSize = 40;
    std::vector<std::uint8_t> bytes = BuildWav(layout);
    // The subformat's first bytes sit 24 bytes into the fmt body (12 + 8 + 24).
    bytes[44] = 1;
    platform::WavContent content;
    std::string reason;
    EXPECT_TRUE(platform::DecodeWav(bytes, content, reason)) << reason;
}

// Each case spoils the default layout, which is valid, and the logged error must hold both the
// file's path and the text given as the reason.
TEST(WavLoader, RejectsMalformedFilesNamingFileAndReason) {
    struct Case {
        const char* name;
        std::function<void(WavLayout&)> spoil;
        const char* reason;
    };
    // A missing fmt chunk is reported in two ways: "before any fmt chunk" when the reader meets
    // data first, and "no fmt chunk" when there is no data chunk either.
    const std::vector<Case> cases = {
        {"not_riff", [](WavLayout& s) { s.riff = "RIFX"; }, "no RIFF tag"},
        {"not_wave", [](WavLayout& s) { s.form = "AVI "; }, "'AVI ', expected 'WAVE'"},
        {"no_fmt", [](WavLayout& s) { s.withFormat = false; }, "before any fmt chunk"},
        {"nothing", [](WavLayout& s) { s.withFormat = s.withData = false; }, "no fmt chunk"},
        {"no_data", [](WavLayout& s) { s.withData = false; }, "no data chunk"},
        {"data_first", [](WavLayout& s) { s.dataFirst = true; }, "before any fmt chunk"},
        {"short_fmt", [](WavLayout& s) { s.formatSize = 14; }, "expected at least 16"},
        {"float", [](WavLayout& s) { s.encoding = 3; }, "encoding 3 is not PCM"},
        {"bits24", [](WavLayout& s) { s.bits = 24; }, "24 bits a sample"},
        {"six_channels", [](WavLayout& s) { s.channels = 6; }, "6 channels"},
        {"zero_channels", [](WavLayout& s) { s.channels = 0; }, "0 channels"},
        {"rate_zero", [](WavLayout& s) { s.frequency = 0; }, "sample rate 0"},
        {"bad_align", [](WavLayout& s) { s.blockAlign = 3; }, "block align 3, expected 2"},
        {"truncated", [](WavLayout& s) { s.dataSizeClaim = 4000; }, "claims 4000 bytes"},
        {"half_frame",
         [](WavLayout& s) {
             // A mono 16-bit frame takes 2 bytes, so 3 bytes are one and a half frames.
             s.data = {1, 2, 3};
         },
         "not a whole number"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavLayout layout;
        c.spoil(layout);
        const auto file = folder.path() / (std::string(c.name) + ".wav");
        WriteBytes(file, BuildWav(layout));

        // Made anew for each case, so that a message from an earlier file cannot satisfy this one.
        testing_support::LogCapture log;
        EXPECT_EQ(LoadWavClip(file), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << "file not named";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << "expected reason: " << c.reason;
    }
}

TEST(WavLoader, RejectsFilesTooShortOrMissing) {
    TempFolder folder;
    const auto empty = folder.path() / "empty.wav";
    // The tag is correct, which leaves the length of four bytes as the only reason to refuse the
    // file.
    WriteBytes(empty, {'R', 'I', 'F', 'F'});
    testing_support::LogCapture log;
    EXPECT_EQ(LoadWavClip(empty), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "too short for a RIFF header"));
    EXPECT_EQ(LoadWavClip(folder.path() / "absent.wav"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "absent.wav\" not loaded: the file cannot be opened"));
}

}  // namespace
