/*
 * Reads a sound file whole into memory and turns it into an AudioClip, logging the reason and
 * giving null when a step fails. WAV samples are decoded here in full and handed to the clip. Ogg
 * Vorbis data stays compressed inside a stream that becomes the clip's decoder, so a long clip can
 * be returned before its samples exist. Registration picks the reader by file extension.
 */
#include "platform/audio/audio_loaders.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/vorbis_stream.h"
#include "platform/audio/wav_format.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace platform {

std::unique_ptr<AudioClip> LoadWavClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip \"" + file.string() + "\" not loaded: the file cannot be opened");
        return nullptr;
    }
    // Stream buffer iterators hand over the raw bytes; formatted reading would skip those that
    // look like whitespace.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    WavContent content;
    std::string reason;
    if (!DecodeWav(bytes, content, reason)) {
        Log::Error("Audio clip \"" + file.string() + "\" not loaded: " + reason);
        return nullptr;
    }
    return AudioClip::Create(file.stem().string(), std::move(content.samples), content.channels,
                             content.frequency);
}

std::unique_ptr<AudioClip> LoadVorbisClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip \"" + file.string() + "\" not loaded: the file cannot be opened");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    std::string reason;
    std::unique_ptr<VorbisStream> stream = VorbisStream::Open(std::move(bytes), reason);
    if (stream == nullptr) {
        Log::Error("Audio clip \"" + file.string() + "\" not loaded: " + reason);
        return nullptr;
    }
    // The shape is read before the call below because its arguments are evaluated in no fixed
    // order, and the moved stream could already be null.
    const int channels = stream->channels();
    const int frequency = stream->frequency();
    const int frames = stream->frames();
    std::unique_ptr<AudioClip> clip = AudioClip::CreateDecoding(
        file.stem().string(), channels, frequency, frames, std::move(stream));
    // A short sound costs less than a frame's share of decoding: it is ready at once.
    if (clip != nullptr && frames <= AudioClip::kFramesDecodedPerFrame) {
        // A clip of 22050 frames is decoded here; one of 22051 is left to DecodePending.
        clip->LoadAudioData();
    }
    return clip;
}

void RegisterAudioLoaders() {
    // A sound found both ways is taken from its Ogg Vorbis file.
    Resources::RegisterLoader<AudioClip>(
        {".ogg", ".wav"}, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            if (file.extension() == ".ogg") {
                return LoadVorbisClip(file);
            }
            return LoadWavClip(file);
        });
}

}  // namespace platform
