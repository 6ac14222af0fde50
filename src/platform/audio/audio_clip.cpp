/*
 * Holds a sound's samples, frame after frame, as 16-bit integers or floats. A clip gets them whole
 * from Create, or has a decoder fill them in bit by bit after CreateDecoding. Clips still decoding
 * stand in one shared list of plain pointers: DecodePending spends a budget of frames on it from
 * the front, and LoadAudioData finishes a single clip at once. A clip is listed exactly while it
 * has a decoder, so the two must change together.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {
namespace {

// The clips still decoding, oldest first. Clips are loaded and decoded on the
// frame loop's thread only.
std::vector<AudioClip*>& Decoding() {
    static std::vector<AudioClip*> clips;
    return clips;
}

// Keeps the order of the remaining clips, and does nothing for a clip that is not listed.
void StopDecoding(AudioClip* clip) {
    std::vector<AudioClip*>& clips = Decoding();
    clips.erase(std::remove(clips.begin(), clips.end(), clip), clips.end());
}

}  // namespace

AudioSampleDecoder::~AudioSampleDecoder() = default;

AudioClip::AudioClip(std::string name, int channels, int frequency)
    : channels_(channels), frequency_(frequency) {
    set_name(std::move(name));
}

// Logs the first problem found and returns false. The channel test must come before the remainder,
// which would otherwise divide by zero for 0 channels. Seven samples in 2 channels are refused,
// while no samples at all pass.
bool AudioClip::Valid(const std::string& name, std::size_t sampleCount, int channels,
                      int frequency) {
    std::string problem;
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
    // A frame is one sample for each channel, so 88200 samples in 2 channels make 44100 frames.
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

std::unique_ptr<AudioClip> AudioClip::CreateDecoding(std::string name, int channels, int frequency,
                                                     int frames,
                                                     std::unique_ptr<AudioSampleDecoder> decoder) {
    if (frames < 0 || decoder == nullptr ||
        !Valid(name, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels),
               channels, frequency)) {
        // Valid has already logged its own problems, so only the two cases it never saw are
        // reported here.
        if (frames < 0 || decoder == nullptr) {
            Log::Error("AudioClip.CreateDecoding \"" + name + "\": no frames or no decoder");
        }
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency));
    clip->frames_ = frames;
    clip->format_ = AudioSampleFormat::Int16;
    // All of it at once, so that decoding in the frames allocates nothing.
    clip->int16_.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0);
    clip->decoder_ = std::move(decoder);
    // With nothing to decode the clip is complete at once, so it drops its decoder and stays off
    // the list.
    if (frames == 0) {
        clip->decoder_.reset();
    } else {
        Decoding().push_back(clip.get());
    }
    return clip;
}

AudioClip::~AudioClip() {
    // The list does not own its clips, so one destroyed halfway must leave it, or DecodePending
    // would follow a dangling pointer.
    if (decoder_ != nullptr) {
        StopDecoding(this);
    }
}

int AudioClip::DecodeSome(int frames) {
    if (decoder_ == nullptr || frames <= 0) {
        return 0;
    }
    // Never asks for more than is left: with 900 of 1000 frames decoded, a request for 300 becomes
    // 100, and in stereo writing begins at sample 1800.
    const int wanted = std::min(frames, frames_ - decoded_frames_);
    const std::size_t first =
        static_cast<std::size_t>(decoded_frames_) * static_cast<std::size_t>(channels_);
    const std::span<std::int16_t> out(
        int16_.data() + first,
        static_cast<std::size_t>(wanted) * static_cast<std::size_t>(channels_));
    // The decoder's count is held between 0 and `wanted`, so a negative count acts as the end of
    // the sound and a large one cannot pass the buffer's end.
    const int got = std::clamp(decoder_->Decode(out), 0, wanted);
    decoded_frames_ += got;
    // Fewer frames than wanted means the decoder has run out, so it is not asked again. The clip
    // keeps its announced length, with zeros in the remainder.
    if (got < wanted || decoded_frames_ == frames_) {
        if (decoded_frames_ < frames_) {
            Log::Warning("AudioClip \"" + name() + "\": the sound ends " +
                         std::to_string(frames_ - decoded_frames_) +
                         " frames early; the rest stays silent");
        }
        decoder_.reset();
        StopDecoding(this);
    }
    return got;
}

void AudioClip::LoadAudioData() {
    while (decoder_ != nullptr) {
        // Asks for the whole length, so one call either completes the clip or comes up short, and
        // both drop the decoder and end the loop.
        DecodeSome(frames_);
    }
}

int AudioClip::DecodePending(int frames) {
    int decoded = 0;
    while (decoded < frames && !Decoding().empty()) {
        // A clip that finishes takes itself off the list, so the next one gets what remains: of a
        // budget of 500, a front clip with 200 frames left leaves 300. Each pass thus uses up the
        // budget or shortens the list.
        decoded += Decoding().front()->DecodeSome(frames - decoded);
    }
    return decoded;
}

bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
    const std::size_t first = static_cast<std::size_t>(offsetFrames) * channels_;
    const std::size_t total = static_cast<std::size_t>(frames_) * channels_;
    // Testing `first` against `total` before subtracting keeps the unsigned difference from
    // wrapping. A range that does not fit is refused whole, with `out` untouched.
    if (offsetFrames < 0 || first > total || out.size() > total - first) {
        return false;
    }
    if (format_ == AudioSampleFormat::Float32) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = float_[first + i];
        }
    } else {
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Maps -32768 to -1.0 and 32767 to just under 1.0. Frames not decoded yet read as 0.
            out[i] = static_cast<float>(int16_[first + i]) / 32768.0f;
        }
    }
    return true;
}

}  // namespace platform
