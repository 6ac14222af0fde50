#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace platform {

enum class AudioSampleFormat { Int16, Float32 };

// A piece of sound held in memory: interleaved frames of one or two channels at
// a sample rate. Loaded from ".wav" files by resource path ("Audios/Clickup") or
// made in code with Create.
class AudioClip final : public Resource {
  public:
    // Null (after logging why) when the channel count is not 1 or 2, the rate is
    // not positive, or the samples are not a whole number of frames.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency);
    // Float samples are expected in -1..1.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);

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

    int channels_;
    int frequency_;
    int frames_ = 0;
    AudioSampleFormat format_ = AudioSampleFormat::Int16;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
};

}  // namespace platform
