/*
 * Builds WAV files in memory from a description, so that tests can make valid files and files
 * broken in one chosen place. A test changes fields of a WavLayout, BuildWav turns it into bytes
 * with the Put helpers, and WriteBytes stores them when a real file is needed. Nothing is
 * validated on the way: sizes and fields are written as the layout gives them.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_testing {

// Replaces an existing file and makes missing parent folders. Binary mode keeps bytes such as 0x0A
// from being translated on some platforms.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The parts of a WAV file, each of which a test may spoil.
struct WavLayout {
    std::string riff = "RIFF";
    std::string form = "WAVE";
    bool withFormat = true;
    bool withData = true;
    bool dataFirst = false;
    // Sets both the size written in the chunk header and the real length of the body.
    std::uint32_t formatSize = 16;
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t frequency = 22050;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: channels * bits / 8
    // Two 16-bit samples, low byte first: 0 and 0x7FFF, which is 32767.
    std::vector<std::uint8_t> data = {0, 0, 0xFF, 0x7F};
    // Wider than the 32-bit field it fills, so -1 can mark "not set" without taking away a
    // possible size.
    std::int64_t dataSizeClaim = -1;  // -1: the real size
    // A chunk of this many bytes before "data" (odd sizes get a pad byte).
    int extraChunkBytes = -1;
};

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first: 22050 is 0x5622 and is stored as 22 56 00 00.
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutTag(std::vector<std::uint8_t>& out, const std::string& tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

inline std::vector<std::uint8_t> BuildWav(const WavLayout& layout) {
    std::vector<std::uint8_t> format;
    PutTag(format, "fmt ");
    Put32(format, layout.formatSize);
    std::vector<std::uint8_t> body;
    Put16(body, layout.encoding);
    Put16(body, layout.channels);
    Put32(body, layout.frequency);
    const std::uint32_t align = layout.blockAlign >= 0
                                    ? static_cast<std::uint32_t>(layout.blockAlign)
                                    : static_cast<std::uint32_t>(layout.channels * layout.bits / 8);
    Put32(body, layout.frequency * align);
    Put16(body, align);
    Put16(body, layout.bits);
    // Cuts or pads the body to the stated size: 14 drops the bits field, 40 adds 24 zero bytes.
    body.resize(layout.formatSize, 0);
    format.insert(format.end(), body.begin(), body.end());

    std::vector<std::uint8_t> data;
    PutTag(data, "data");
    // A claim changes only the size field; the bytes that follow stay as they are.
    Put32(data, layout.dataSizeClaim >= 0 ? static_cast<std::uint32_t>(layout.dataSizeClaim)
                                          : static_cast<std::uint32_t>(layout.data.size()));
    data.insert(data.end(), layout.data.begin(), layout.data.end());

    std::vector<std::uint8_t> chunks;
    if (layout.dataFirst && layout.withData) {
        chunks.insert(chunks.end(), data.begin(), data.end());
    }
    if (layout.withFormat) {
        chunks.insert(chunks.end(), format.begin(), format.end());
    }
    if (layout.extraChunkBytes >= 0) {
        PutTag(chunks, "LIST");
        Put32(chunks, static_cast<std::uint32_t>(layout.extraChunkBytes));
        // The pad byte is written but not counted in the size above: 3 bytes take up 3 + (3 & 1) =
        // 4.
        chunks.insert(
            chunks.end(),
            static_cast<std::size_t>(layout.extraChunkBytes + (layout.extraChunkBytes & 1)),
            std::uint8_t{0x55});
    }
    if (!layout.dataFirst && layout.withData) {
        chunks.insert(chunks.end(), data.begin(), data.end());
    }

    std::vector<std::uint8_t> file;
    PutTag(file, layout.riff);
    // The size leaves out the tag and itself. The default layout has chunks of 24 and 12 bytes, so
    // it is 4 + 36 = 40 in a file of 48 bytes.
    Put32(file, static_cast<std::uint32_t>(4 + chunks.size()));
    PutTag(file, layout.form);
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

}  // namespace audio_testing
