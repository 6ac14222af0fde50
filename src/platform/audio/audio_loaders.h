#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class AudioClip;

// Teaches the resource cache to load AudioClips from ".ogg" and ".wav" files.
void RegisterAudioLoaders();

// Reads one WAV file into a clip named after the file's stem; null after
// logging the file and what was wrong with it.
std::unique_ptr<AudioClip> LoadWavClip(const std::filesystem::path& file);
// Reads one Ogg Vorbis file likewise. A clip longer than a frame's share of
// decoding comes back still decoding (see AudioClip::DecodePending).
std::unique_ptr<AudioClip> LoadVorbisClip(const std::filesystem::path& file);

}  // namespace platform
