// Writes every sound the game plays as 16-bit mono WAV files:
//   soundgen OUT_DIR   ->   OUT_DIR/Audios/<Name>.wav
// The output depends on nothing but this program, so builds are repeatable.
#include <cstdio>
#include <filesystem>

#include "common/output_folder.h"
#include "platform/audio/wav_format.h"
#include "sound_catalog.h"

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (const int failure = tools::PrepareOutputFolder(argc, argv, "soundgen", "Audios", folder)) {
        return failure;
    }
    for (const soundgen::SoundEntry& entry : soundgen::SoundCatalog()) {
        const std::vector<std::int16_t> pcm = soundgen::ToPcm16(entry.make());
        const std::filesystem::path file = folder / (entry.name + ".wav");
        if (!tools::WriteFile(file, platform::EncodeWav16(pcm, 1, soundgen::kSampleRate))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
