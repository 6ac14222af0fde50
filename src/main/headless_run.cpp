#include "main/headless_run.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "backends/headless/headless_backend.h"
#include "game/game_setup.h"
#include "game/render/render_setting.h"
#include "platform/prefs/data_folder.h"

namespace qt_main {

bool OwnDataFolder(const std::filesystem::path& dataDir,
                   std::unique_ptr<platform::DataFolderLock>& lock) {
    const std::filesystem::path folder = dataDir.empty() ? platform::DefaultDataFolder() : dataDir;
    platform::DataFolderLock::Outcome outcome{};
    std::string why;
    lock = platform::DataFolderLock::Take(folder, outcome, why);
    if (outcome == platform::DataFolderLock::Outcome::HeldElsewhere) {
        std::cerr << "quarterturn: another Quarter Turn is playing on the data folder "
                  << folder.string()
                  << "; close it first, or give this one another folder with --data-dir\n";
        return false;
    }
    if (outcome == platform::DataFolderLock::Outcome::Unavailable) {
        std::cerr << "quarterturn: " << why
                  << "; playing without knowing whether another game uses the folder\n";
    }
    return true;
}

int RunHeadless(const std::vector<std::string>& arguments, const AssetRootsFor& assetRoots,
                const StartDrawing& startDrawing) {
    std::optional<runner::RunnerOptions> options = runner::ParseArguments(arguments, std::cerr);
    if (!options) {
        return 2;
    }
    std::unique_ptr<platform::DataFolderLock> lock;
    if (!OwnDataFolder(options->headless.dataDir, lock)) {
        return 1;
    }
    options->headless.assetRoots = assetRoots(options->headless.dataDir);

    std::ifstream file;
    std::istream* script = nullptr;
    if (options->script == "-") {
        script = &std::cin;
    } else if (!options->script.empty()) {
        std::error_code error;
        if (std::filesystem::is_directory(options->script, error)) {
            std::cerr << "quarterturn: the script '" << options->script << "' is a directory\n";
            return 2;
        }
        file.open(options->script);
        if (!file) {
            std::cerr << "quarterturn: cannot open script '" << options->script << "'\n";
            return 2;
        }
        script = &file;
    }

    headless::HeadlessBackend backend(options->headless);
    std::shared_ptr<void> drawing;
    runner::ScriptHooks hooks;
    if (options->render) {
        drawing = startDrawing(hooks);
        if (!drawing) {
            return 1;
        }
    }
    qt::InstallGame(options->levelsDir);
    if (!backend.Start()) {
        std::cerr << "quarterturn: the main scene could not be built\n";
        return 1;
    }
    qt::RenderSetting::RenderLevel level = qt::RenderSetting::RenderLevel::High;
    qt::ParseRenderLevel(options->quality.c_str(), level);
    qt::ApplyRenderLevel(level);
    if (script == nullptr) {
        std::istringstream nothing;
        return runner::RunScript(backend, nothing, std::cout, std::cerr, hooks);
    }
    return runner::RunScript(backend, *script, std::cout, std::cerr, hooks);
}

}  // namespace qt_main
