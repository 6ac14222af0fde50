#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

struct stb_vorbis;

namespace platform {

// An Ogg Vorbis file decoded to 16-bit frames a piece at a time. It keeps the
// file's bytes for as long as it decodes.
class VorbisStream final : public AudioSampleDecoder {
  public:
    // Null, saying why in `reason`, for bytes that are not Ogg Vorbis of one or
    // two channels with a known length.
    static std::unique_ptr<VorbisStream> Open(std::vector<std::uint8_t> bytes, std::string& reason);
    ~VorbisStream() override;
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames per channel, as the file's last page gives them.
    int frames() const { return frames_; }

    int Decode(std::span<std::int16_t> out) override;

  private:
    VorbisStream() = default;

    std::vector<std::uint8_t> bytes_;
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 0;
    int frequency_ = 0;
    int frames_ = 0;
};

}  // namespace platform
