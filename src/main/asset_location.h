#pragma once

// Where the game's shipped assets are, found from where the program is, so an
// installed or copied program needs no path of the machine that built it:
//   1. `--assets DIR`, when given: DIR alone, laid out like an installed folder;
//   2. an installed program: PREFIX/share/quarterturn/ for PREFIX/bin/quarterturn;
//   3. a program in its build folder: the roots listed in the file the build
//      writes beside it (kBuildTreeRootsFile), the hand-made assets of the
//      source tree first, then what the build generated.
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

// Written by the build next to the executable: one asset root a line, relative
// to the file's folder unless absolute, in the order they are searched; lines
// starting with '#' are comments.
inline constexpr const char* kBuildTreeRootsFile = "quarterturn-build-assets.txt";

// A resource every asset folder holds; a folder without it is no asset folder.
inline constexpr const char* kMainSceneFile = "Scenes/Main.json";

// The running program's own file (/proc/self/exe), else `argv0` made absolute.
std::filesystem::path ProgramPath(const char* argv0);

struct AssetLocation {
    // The shipped asset roots in search order; empty when none were found.
    std::vector<std::filesystem::path> roots;
    // Without roots: one line naming where the program looked.
    std::string failure;
};

// The asset roots of the program at `program`, or of `assetsOption` when it is
// not empty.
AssetLocation LocateAssets(const std::filesystem::path& program,
                           const std::filesystem::path& assetsOption);

// Takes every `--assets DIR` out of `arguments` (the last one counts) into
// `dir`. False, with why, when DIR is missing or empty.
bool TakeAssetsOption(std::vector<std::string>& arguments, std::filesystem::path& dir,
                      std::string& why);

}  // namespace assets
