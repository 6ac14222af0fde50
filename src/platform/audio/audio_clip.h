#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace platform {

enum class AudioSampleFormat { Int16, Float32 };

// Where the samples of a clip that decodes over several frames come from.
class AudioSampleDecoder {
  public:
    virtual ~AudioSampleDecoder();
    // Writes the next interleaved frames into `out` (a whole number of frames
    // long); returns how many frames it wrote, fewer than asked at the end.
    virtual int Decode(std::span<std::int16_t> out) = 0;
};

// A piece of sound held in memory: interleaved frames of one or two channels at
// a sample rate. Loaded from ".ogg" or ".wav" files by resource path
// ("Audios/Clickup") or made in code with Create.
//
// A long compressed clip decodes a slice a frame (DecodePending, run by the
// audio system at the end of every frame), so that no frame pays for all of
// it. Its length is known from the start; until it is loaded its samples
// read as silence and a device is not given it.
class AudioClip final : public Resource {
  public:
    // How many frames of sound DecodePending decodes in one frame of the game:
    // about a second of the game's sounds, a few milliseconds of work.
    static constexpr int kFramesDecodedPerFrame = 22050;

    // Null (after logging why) when the channel count is not 1 or 2, the rate is
    // not positive, or the samples are not a whole number of frames.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency);
    // Float samples are expected in -1..1.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);

    // A clip of `frames` frames whose samples `decoder` gives, decoded by
    // DecodePending or LoadAudioData. Null, as for Create, for a bad shape.
    static std::unique_ptr<AudioClip> CreateDecoding(std::string name, int channels, int frequency,
                                                     int frames,
                                                     std::unique_ptr<AudioSampleDecoder> decoder);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Every sample is there. A decoder that ends early leaves silence behind it.
    bool loaded() const { return decoder_ == nullptr; }
    // Decodes what is left now.
    void LoadAudioData();
    // Decodes up to `frames` frames of the clips still decoding, the oldest
    // first; returns how many it decoded.
    static int DecodePending(int frames);

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames per channel.
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

    AudioSampleFormat format() const { return format_; }
    // The stored samples; the span of the other format is empty.
    std::span<const std::int16_t> int16Data() const { return int16_; }
    std::span<const float> floatData() const { return float_; }

    // Copies interleaved samples, as floats in -1..1, from frame `offsetFrames`
    // on into `out`; false when the range does not lie within the clip.
    bool GetData(std::span<float> out, int offsetFrames) const;

  private:
    AudioClip(std::string name, int channels, int frequency);
    static bool Valid(const std::string& name, std::size_t sampleCount, int channels,
                      int frequency);

    // Decodes up to `frames` more frames; the clip is loaded once it has all.
    int DecodeSome(int frames);

    int channels_;
    int frequency_;
    int frames_ = 0;
    int decoded_frames_ = 0;
    std::unique_ptr<AudioSampleDecoder> decoder_;
    AudioSampleFormat format_ = AudioSampleFormat::Int16;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
};

}  // namespace platform
