// Writes every sound the game plays as 16-bit mono WAV files:
//   soundgen OUT_DIR   ->   OUT_DIR/Audios/<Name>.wav
// The output depends on nothing but this program, so builds are repeatable.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/audio/wav_format.h"
#include "sound_catalog.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Write beside the target and rename, so an interrupted run leaves no half file.
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Audios";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const soundgen::SoundEntry& entry : soundgen::SoundCatalog()) {
        const std::vector<std::int16_t> pcm = soundgen::ToPcm16(entry.make());
        const std::filesystem::path file = folder / (entry.name + ".wav");
        if (!WriteFile(file, platform::EncodeWav16(pcm, 1, soundgen::kSampleRate))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
