#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The PCM content of a WAV file, widened to 16 bits: `samples` holds the frames
// interleaved, `channels` values a frame.
struct WavContent {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

// Decodes a RIFF/WAVE file of 8-bit (unsigned) or 16-bit (signed) PCM, mono or
// stereo. On failure returns false and says in `reason` what was wrong and where.
bool DecodeWav(std::span<const std::uint8_t> bytes, WavContent& content, std::string& reason);

// Encodes 16-bit PCM frames as a canonical 44-byte-header WAV file.
std::vector<std::uint8_t> EncodeWav16(std::span<const std::int16_t> samples, int channels,
                                      int frequency);

}  // namespace platform
