#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class AudioClip;

// Teaches the resource cache to load AudioClips from ".wav" files.
void RegisterAudioLoaders();

// Reads one WAV file into a clip named after the file's stem; null after
// logging the file and what was wrong with it.
std::unique_ptr<AudioClip> LoadWavClip(const std::filesystem::path& file);

}  // namespace platform
