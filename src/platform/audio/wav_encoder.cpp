/*
 * Writes the header field by field and then the samples, all low byte first through the Put
 * helpers. The order of the calls is the file layout, and the sizes are worked out beforehand, so
 * nothing is patched afterwards.
 */
#include "platform/audio/wav_format.h"

namespace platform {
namespace {

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

// The low half goes first: 44100 is 0x0000AC44 and is written as 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav16(std::span<const std::int16_t> samples, int channels,
                                      int frequency) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channelCount = static_cast<std::uint32_t>(channels);
    const auto rate = static_cast<std::uint32_t>(frequency);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the data. Three samples take 6
    // bytes, so 42 is written.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channelCount);
    PutU32(out, rate);
    // For 44100 Hz stereo this is 44100 * 2 * 2 = 176400.
    PutU32(out, rate * channelCount * 2);  // bytes a second
    PutU16(out, channelCount * 2);         // bytes a frame
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as
        // FE FF.
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace platform
