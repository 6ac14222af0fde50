/*
 * Turns an Ogg Vorbis file held in memory into 16-bit samples on demand. Open hands out a stream
 * only once a decoder exists and the channel count and length are accepted; each Decode then
 * continues where the last one stopped. The decoder reads the stream's own byte buffer, so the two
 * share one lifetime.
 */
#include "platform/audio/vorbis_stream.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace platform {
namespace {

// A longer clip is refused rather than held in memory: half an hour at 48 kHz.
constexpr unsigned kMostFrames = 30u * 60u * 48000u;

}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<std::uint8_t> bytes,
                                                 std::string& reason) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        reason = "not an Ogg Vorbis file";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->bytes_ = std::move(bytes);
    int error = 0;
    // The bytes move into the stream first because the decoder keeps reading from them. From here
    // on, an early return leaves closing the decoder to the destructor.
    stream->vorbis_ = stb_vorbis_open_memory(
        stream->bytes_.data(), static_cast<int>(stream->bytes_.size()), &error, nullptr);
    if (stream->vorbis_ == nullptr) {
        reason = "not an Ogg Vorbis file (error " + std::to_string(error) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis_);
    if (info.channels != 1 && info.channels != 2) {
        reason = std::to_string(info.channels) + " channels, expected 1 or 2";
        return nullptr;
    }
    const unsigned frames = stb_vorbis_stream_length_in_samples(stream->vorbis_);
    if (frames == 0 || frames > kMostFrames) {
        reason = "no length, or longer than half an hour";
        return nullptr;
    }
    stream->channels_ = info.channels;
    stream->frequency_ = static_cast<int>(info.sample_rate);
    stream->frames_ = static_cast<int>(frames);
    return stream;
}

VorbisStream::~VorbisStream() {
    if (vorbis_ != nullptr) {
        stb_vorbis_close(vorbis_);
    }
}

// Counts frames, while `out` counts single values: 9 values in stereo make 4 wanted frames and
// leave the last value untouched. A smaller result means the decoder gave no more.
int VorbisStream::Decode(std::span<std::int16_t> out) {
    const int wanted = static_cast<int>(out.size()) / channels_;
    int written = 0;
    while (written < wanted) {
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis_, channels_, out.data() + static_cast<std::size_t>(written * channels_),
            (wanted - written) * channels_);
        if (got <= 0) {
            break;
        }
        written += got;
    }
    return written;
}

}  // namespace platform
