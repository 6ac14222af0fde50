#pragma once

// What the asset generators share: they are run as `<tool> OUT_DIR` and write their
// files into a folder of their own under OUT_DIR.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tools {

// Reads OUT_DIR from the command line and creates OUT_DIR/<subfolder> into `folder`.
// Returns 0 when the folder is ready, else tells why on stderr and returns the exit code:
// 2 for a wrong command line, 1 when the folder cannot be created.
inline int PrepareOutputFolder(int argc, char** argv, const char* tool,
                               const std::filesystem::path& subfolder,
                               std::filesystem::path& folder) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", tool);
        return 2;
    }
    folder = std::filesystem::path(argv[1]) / subfolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot create %s: %s\n", tool, folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}

inline bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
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

}  // namespace tools
