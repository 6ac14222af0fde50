// Writes the interface's pictures (stars, bolt, lock, buttons, icons, panels,
// photo frame):
//   spritegen OUT_DIR   ->   OUT_DIR/UI/Sprites/<name>.png
// The output depends on nothing but this program, so builds are repeatable.
#include <cstdio>
#include <filesystem>

#include "../digitgen/png_writer.h"
#include "common/output_folder.h"
#include "sprite_catalog.h"

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (const int failure = tools::PrepareOutputFolder(
            argc, argv, "spritegen", std::filesystem::path("UI") / "Sprites", folder)) {
        return failure;
    }
    for (const spritegen::SpriteEntry& sprite : spritegen::DrawCatalog()) {
        const std::vector<std::uint8_t> png =
            digitgen::EncodePng(sprite.picture.width, sprite.picture.height, sprite.picture.rgba);
        const std::filesystem::path file = folder / (sprite.name + ".png");
        if (png.empty() || !tools::WriteFile(file, png)) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
