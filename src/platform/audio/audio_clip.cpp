/*
 * Builds in-memory clips from interleaved samples and reads them back as floats. Both Create
 * overloads pass through Valid before they construct anything, so a finished clip has one or two
 * channels, a positive rate and whole frames. The samples move into the vector that matches
 * format_, and GetData picks its source by the same field.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int frequency)
    : channels_(channels), frequency_(frequency) {
    set_name(std::move(name));
}

bool AudioClip::Valid(const std::string& name, std::size_t sampleCount, int channels,
                      int frequency) {
    std::string problem;
    // Tested first because the modulo below divides by the channel count, so 0 must not reach it.
    // 7 samples in 2 channels leave a remainder and are refused; no samples at all pass as 0
    // frames.
    if (channels != 1 && channels != 2) {
        problem = std::to_string(channels) + " channels, expected 1 or 2";
    } else if (frequency <= 0) {
        problem = "frequency " + std::to_string(frequency) + " is not positive";
    } else if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        problem = std::to_string(sampleCount) + " samples do not make whole " +
                  std::to_string(channels) + "-channel frames";
    }
    if (!problem.empty()) {
        Log::Error("AudioClip.Create \"" + name + "\": " + problem);
        return false;
    }
    return true;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
    if (!Valid(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency));
    // Counted before the samples are moved away: 88200 samples in 2 channels are 44100 frames.
    clip->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    clip->format_ = AudioSampleFormat::Int16;
    clip->int16_ = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    if (!Valid(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency));
    clip->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    clip->format_ = AudioSampleFormat::Float32;
    clip->float_ = std::move(samples);
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
    const std::size_t first = static_cast<std::size_t>(offsetFrames) * channels_;
    const std::size_t total = static_cast<std::size_t>(frames_) * channels_;
    // Subtracting only after `first > total` is ruled out keeps the unsigned difference from
    // wrapping. For 100 stereo frames and offset 90, first is 180 and total 200, so `out` may hold
    // up to 20 samples.
    if (offsetFrames < 0 || first > total || out.size() > total - first) {
        return false;
    }
    if (format_ == AudioSampleFormat::Float32) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = float_[first + i];
        }
    } else {
        for (std::size_t i = 0; i < out.size(); ++i) {
            // -32768 becomes exactly -1, 16384 becomes 0.5 and 32767 stays just below 1.
            out[i] = static_cast<float>(int16_[first + i]) / 32768.0f;
        }
    }
    return true;
}

}  // namespace platform
