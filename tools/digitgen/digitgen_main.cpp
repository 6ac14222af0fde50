// Writes the pictures of the digits 0 to 9 that the level sign shows:
//   digitgen OUT_DIR   ->   OUT_DIR/Textures/Numbers/<digit>.png
// The output depends on nothing but this program, so builds are repeatable.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/output_folder.h"
#include "digit_glyphs.h"
#include "png_writer.h"

namespace {

// Pixels per glyph cell and around the glyph: 64 x 80 pictures.
constexpr int kCellSize = 8;
constexpr int kMargin = 12;

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (const int failure = tools::PrepareOutputFolder(
            argc, argv, "digitgen", std::filesystem::path("Textures") / "Numbers", folder)) {
        return failure;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        const digitgen::Picture picture = digitgen::DrawDigit(digit, kCellSize, kMargin);
        const std::vector<std::uint8_t> png =
            digitgen::EncodePng(picture.width, picture.height, picture.rgba);
        const std::filesystem::path file = folder / (std::to_string(digit) + ".png");
        if (png.empty() || !tools::WriteFile(file, png)) {
            std::fprintf(stderr, "digitgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
