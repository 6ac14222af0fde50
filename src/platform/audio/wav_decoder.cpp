/*
 * Walks the chunks of a WAV file held in memory and turns the first data chunk into 16-bit
 * samples. DecodeWav checks the outer header, then steps from chunk to chunk; ReadFormat must
 * accept a fmt chunk before a data chunk can be read, because the sample layout comes from it.
 * Chunks with other tags are stepped over. Each failure returns at once with a reason, and sizes
 * claimed by the file are compared with the bytes present before a body is touched.
 */
#include <cstring>

#include "platform/audio/wav_format.h"

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Puts the low byte first whatever the machine's byte order or the pointer's alignment: 0x44 0xAC
// gives 0xAC44, which is 44100. The caller makes sure that the bytes exist.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would not
// fit a signed int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares exactly four bytes, so the space that ends "fmt " counts.
bool HasTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// Bytes outside printable ASCII become '?', so a damaged tag still gives a readable message.
std::string TagText(const std::uint8_t* p) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(p[i]);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

struct FormatChunk {
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Reads and checks the "fmt " chunk body.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, FormatChunk& format,
                std::string& reason) {
    // The fields read below end at byte 15, so 16 bytes are the least that can be read.
    if (size < 16) {
        reason = "fmt chunk is " + std::to_string(size) + " bytes, expected at least 16";
        return false;
    }
    std::uint16_t encoding = ReadU16(body);
    // An extensible header names its real encoding in the first two bytes of its subformat.
    if (encoding == kFormatExtensible && size >= 26) {
        // These are bytes 24 and 25, hence the minimum of 26. A shorter extensible chunk keeps
        // 0xFFFE and is refused below.
        encoding = ReadU16(body + 24);
    }
    if (encoding != kFormatPcm) {
        reason = "encoding " + std::to_string(encoding) + " is not PCM (1)";
        return false;
    }
    format.channels = ReadU16(body + 2);
    format.frequency = ReadU32(body + 4);
    format.blockAlign = ReadU16(body + 12);
    format.bitsPerSample = ReadU16(body + 14);
    if (format.channels != 1 && format.channels != 2) {
        reason = std::to_string(format.channels) + " channels, expected 1 or 2";
        return false;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        reason = std::to_string(format.bitsPerSample) + " bits a sample, expected 8 or 16";
        return false;
    }
    if (format.frequency == 0 || format.frequency > 384000) {
        reason = "sample rate " + std::to_string(format.frequency) + " is out of range";
        return false;
    }
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame, mono at 8 bits gives 1. The match also
    // proves that blockAlign is not zero, which DecodeWav relies on when it takes a remainder by
    // it.
    const unsigned expectedAlign = format.channels * format.bitsPerSample / 8u;
    if (format.blockAlign != expectedAlign) {
        reason = "block align " + std::to_string(format.blockAlign) + ", expected " +
                 std::to_string(expectedAlign);
        return false;
    }
    return true;
}

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, WavContent& content, std::string& reason) {
    if (bytes.size() < 12) {
        reason = "file is " + std::to_string(bytes.size()) + " bytes, too short for a RIFF header";
        return false;
    }
    if (!HasTag(bytes.data(), "RIFF")) {
        reason = "no RIFF tag at offset 0";
        return false;
    }
    if (!HasTag(bytes.data() + 8, "WAVE")) {
        reason = "RIFF form at offset 8 is '" + TagText(bytes.data() + 8) + "', expected 'WAVE'";
        return false;
    }

    FormatChunk format;
    bool haveFormat = false;
    // The first chunk follows the RIFF tag, a 4-byte size and the form tag. That size is not read;
    // the length of `bytes` bounds the walk.
    std::size_t offset = 12;
    // A chunk header takes 8 bytes, and a shorter tail ends the walk without an error of its own.
    // A 5-byte chunk at offset 36 has its body at 44, and the next header is at 44 + 5 + 1 = 50.
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + offset;
        const std::uint32_t size = ReadU32(header + 4);
        const std::size_t bodyOffset = offset + 8;
        // The loop condition keeps bodyOffset within the file, so the subtraction cannot wrap, and
        // a huge claimed size is caught without being added to anything.
        if (size > bytes.size() - bodyOffset) {
            reason = "chunk '" + TagText(header) + "' at offset " + std::to_string(offset) +
                     " claims " + std::to_string(size) + " bytes, only " +
                     std::to_string(bytes.size() - bodyOffset) + " remain";
            return false;
        }
        const std::uint8_t* body = bytes.data() + bodyOffset;
        if (HasTag(header, "fmt ")) {
            if (!ReadFormat(body, size, format, reason)) {
                reason = "fmt chunk at offset " + std::to_string(offset) + ": " + reason;
                return false;
            }
            haveFormat = true;
        } else if (HasTag(header, "data")) {
            if (!haveFormat) {
                reason = "data chunk at offset " + std::to_string(offset) +
                         " comes before any fmt chunk";
                return false;
            }
            // Stereo 16-bit frames take 4 bytes, so a 10-byte chunk leaves 2 over and is refused.
            if (size % format.blockAlign != 0) {
                reason = "data chunk at offset " + std::to_string(offset) + " holds " +
                         std::to_string(size) + " bytes, not a whole number of " +
                         std::to_string(format.blockAlign) + "-byte frames";
                return false;
            }
            // `content` is first written here, after the last check, so a failed decode leaves it
            // as the caller passed it.
            content.channels = format.channels;
            content.frequency = static_cast<int>(format.frequency);
            content.samples.clear();
            if (format.bitsPerSample == 8) {
                // One byte makes one sample: 0 becomes -32768, 128 becomes 0 and 255 becomes
                // 32512.
                content.samples.resize(size);
                for (std::uint32_t i = 0; i < size; ++i) {
                    // 8-bit PCM is unsigned with silence at 128.
                    content.samples[i] = static_cast<std::int16_t>((body[i] - 128) * 256);
                }
            } else {
                // The size is even here, because blockAlign is 2 or 4 for 16-bit samples and
                // divides it.
                content.samples.resize(size / 2);
                for (std::uint32_t i = 0; i < size / 2; ++i) {
                    // The cast brings back the sign: 0xFFFF becomes -1.
                    content.samples[i] = static_cast<std::int16_t>(ReadU16(body + 2 * i));
                }
            }
            return true;
        }
        // Chunks are padded to an even length.
        offset = bodyOffset + size + (size & 1u);
    }
    // The walk ended without a data chunk, so the reason depends on whether a format was seen.
    reason = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

}  // namespace platform
