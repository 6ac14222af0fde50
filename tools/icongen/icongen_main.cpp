// Writes the game's application icon in every size a desktop asks for:
//   icongen OUT_DIR   ->   OUT_DIR/Icons/quarterturn-<size>.png
// The output depends on nothing but this program, so builds are repeatable.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app_icon.h"
#include "common/output_folder.h"
#include "digitgen/png_writer.h"

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (const int failure = tools::PrepareOutputFolder(argc, argv, "icongen",
                                                       std::filesystem::path("Icons"), folder)) {
        return failure;
    }
    for (const int size : icongen::kIconSizes) {
        const spritegen::Picture icon = icongen::DrawAppIcon(size);
        const std::vector<std::uint8_t> png =
            digitgen::EncodePng(icon.width, icon.height, icon.rgba);
        const std::filesystem::path file =
            folder / ("quarterturn-" + std::to_string(size) + ".png");
        if (png.empty() || !tools::WriteFile(file, png)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
