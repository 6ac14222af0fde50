// Writes the pictures of the digits 0 to 9 that the level sign shows:
//   digitgen OUT_DIR   ->   OUT_DIR/Textures/Numbers/<digit>.png
// The output depends on nothing but this program, so builds are repeatable.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "digit_glyphs.h"
#include "png_writer.h"

namespace {

// Pixels per glyph cell and around the glyph: 64 x 80 pictures.
constexpr int kCellSize = 8;
constexpr int kMargin = 12;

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
        std::fprintf(stderr, "usage: digitgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Textures" / "Numbers";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "digitgen: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        const digitgen::Picture picture = digitgen::DrawDigit(digit, kCellSize, kMargin);
        const std::vector<std::uint8_t> png =
            digitgen::EncodePng(picture.width, picture.height, picture.rgba);
        const std::filesystem::path file = folder / (std::to_string(digit) + ".png");
        if (png.empty() || !WriteFile(file, png)) {
            std::fprintf(stderr, "digitgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
