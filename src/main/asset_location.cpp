/*
 * Turns the program's own path, or an explicit option, into an ordered list of asset roots or a
 * one-line failure. LocateAssets settles on one source and stays with it: a fault found there is
 * reported, not passed over in favour of the next source. Whichever source is used, its folders go
 * through FolderFault and HoldsMainScene before they are returned. Nothing is kept between calls.
 */
#include "main/asset_location.h"

#include <fstream>
#include <system_error>

namespace assets {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Empty when `folder` is a folder the program can list, else what is wrong with it.
std::string FolderFault(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) {
        return "no folder " + Quoted(folder);
    }
    if (!fs::is_directory(status)) {
        return Quoted(folder) + " is not a folder";
    }
    // Opening the iterator is itself the test of read permission; no entry is looked at, so an
    // empty folder passes.
    fs::directory_iterator listing(folder, error);
    if (error) {
        return "cannot read " + Quoted(folder) + ": " + error.message();
    }
    return {};
}

bool HoldsMainScene(const fs::path& root) {
    std::error_code error;
    const fs::path scene = root / kMainSceneFile;
    if (!fs::is_regular_file(scene, error)) {
        return false;
    }
    // Peeking tries to read one byte, so an empty or unreadable scene file counts as missing.
    std::ifstream file(scene, std::ios::binary);
    return file.good() && file.peek() != std::ifstream::traits_type::eof();
}

std::string Failure(const std::string& fault) {
    return "cannot find the game's assets: " + fault;
}

// One folder that holds everything, as installed or named by --assets.
AssetLocation SingleRoot(const fs::path& root) {
    if (std::string fault = FolderFault(root); !fault.empty()) {
        return {{}, Failure(fault)};
    }
    if (!HoldsMainScene(root)) {
        return {{}, Failure(Quoted(root) + " holds no " + kMainSceneFile)};
    }
    return {{root}, {}};
}

AssetLocation BuildTreeRoots(const fs::path& listFile) {
    std::ifstream list(listFile);
    if (!list) {
        return {{}, Failure("cannot read " + Quoted(listFile))};
    }
    AssetLocation location;
    bool mainScene = false;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // A relative line starts from the list file's folder, not the working directory:
        // "../assets" listed in /b/out/ becomes /b/assets.
        fs::path root =
            fs::path(line).is_absolute() ? fs::path(line) : (listFile.parent_path() / line);
        root = root.lexically_normal();
        // One faulty folder fails the whole list, whereas the main scene need be in just one of
        // them.
        if (std::string fault = FolderFault(root); !fault.empty()) {
            return {{}, Failure(fault + " (listed in " + Quoted(listFile) + ")")};
        }
        mainScene = mainScene || HoldsMainScene(root);
        location.roots.push_back(std::move(root));
    }
    if (!mainScene) {
        // A list with nothing but blank lines and comments ends here too, since the flag was never
        // set.
        return {{},
                Failure("no folder listed in " + Quoted(listFile) + " holds " + kMainSceneFile)};
    }
    return location;
}

}  // namespace

fs::path ProgramPath(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) {
        return self;
    }
    if (argv0 == nullptr || *argv0 == '\0') {
        return {};
    }
    return fs::absolute(argv0, error).lexically_normal();
}

AssetLocation LocateAssets(const fs::path& program, const fs::path& assetsOption) {
    if (!assetsOption.empty()) {
        return SingleRoot(fs::absolute(assetsOption).lexically_normal());
    }
    const fs::path folder = program.parent_path();
    const fs::path installed = (folder / ".." / "share" / "quarterturn").lexically_normal();
    std::error_code error;
    if (fs::exists(installed, error)) {
        return SingleRoot(installed);
    }
    const fs::path listFile = folder / kBuildTreeRootsFile;
    if (fs::exists(listFile, error)) {
        return BuildTreeRoots(listFile);
    }
    return {{}, Failure("no folder " + Quoted(installed) + " (--assets DIR names another)")};
}

bool TakeAssetsOption(std::vector<std::string>& arguments, fs::path& dir, std::string& why) {
    // The index stands still after a removal because the next argument slides into its place: from
    // {"a", "--assets", "x", "b"} the pair at 1 goes, and index 1 is then "b".
    for (std::size_t i = 0; i < arguments.size();) {
        if (arguments[i] != "--assets") {
            ++i;
            continue;
        }
        // On this failure, pairs met earlier are already gone from the arguments and `dir` keeps
        // the last of them.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            why = "--assets needs a folder";
            return false;
        }
        dir = arguments[i + 1];
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return true;
}

}  // namespace assets
