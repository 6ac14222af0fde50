/*
 * Turns WAV files into audio clips, either directly or through the loader registered for ".wav"
 * resources. A file is read whole, decoded, then passed to AudioClip::Create.
 */
#include "platform/audio/audio_loaders.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_format.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace platform {

std::unique_ptr<AudioClip> LoadWavClip(const std::filesystem::path& file) {
    // Binary mode matters: text mode translates line endings on some platforms, which would alter
    // the sample bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip \"" + file.string() + "\" not loaded: the file cannot be opened");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    WavContent content;
    std::string reason;
    if (!DecodeWav(bytes, content, reason)) {
        Log::Error("Audio clip \"" + file.string() + "\" not loaded: " + reason);
        return nullptr;
    }
    // The stem of "Clickup.wav" names the clip "Clickup". Create still checks the decoded content
    // and may return null itself.
    return AudioClip::Create(file.stem().string(), std::move(content.samples), content.channels,
                             content.frequency);
}

void RegisterAudioLoaders() {
    Resources::RegisterLoader<AudioClip>(
        {".wav"}, [](const std::filesystem::path& file) -> std::unique_ptr<Resource> {
            return LoadWavClip(file);
        });
}

}  // namespace platform
