// The game's headless runner built for the web, run under node: the same frame loop
// and script commands as `quarterturn --headless`, printing the same snapshots, so that
// a script played here and in the native build can be compared byte for byte.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "main/headless_run.h"
#include "platform/prefs/data_folder.h"

namespace {

std::vector<std::filesystem::path> AssetRoots(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> roots{
        (dataDir.empty() ? platform::DefaultDataFolder() : dataDir) / "Resources"};
    const char* override = std::getenv("QT_ASSETS_DIR");
    roots.emplace_back(override != nullptr && *override ? override : QT_DEFAULT_ASSETS_DIR);
    roots.emplace_back(QT_GENERATED_ASSETS_DIR);
    return roots;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        std::cout << runner::kUsage;
        return 0;
    }
    // The runner's own line, which the native program reads after choosing headless play.
    if (std::find(arguments.begin(), arguments.end(), "--headless") == arguments.end()) {
        arguments.insert(arguments.begin(), "--headless");
    }
    return qt_main::RunHeadless(arguments, AssetRoots, [](runner::ScriptHooks&) {
        std::cerr << "quarterturn: --render cannot draw under node\n";
        return std::shared_ptr<void>();
    });
}
