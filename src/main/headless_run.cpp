/*
 * Plays the game without a window, driven by a script of commands. Options are parsed first, then
 * the script is chosen (standard input for "-", a file, or nothing), and only then is the backend
 * made, so a bad command line ends with 2 before any game is set up. Drawing and start-up failures
 * give 1, and otherwise the exit code is RunScript's.
 */
#include "main/headless_run.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "backends/headless/headless_backend.h"
#include "game/game_setup.h"
#include "game/render/render_setting.h"

namespace qt_main {

int RunHeadless(const std::vector<std::string>& arguments, const AssetRootsFor& assetRoots,
                const StartDrawing& startDrawing) {
    std::optional<runner::RunnerOptions> options = runner::ParseArguments(arguments, std::cerr);
    if (!options) {
        return 2;
    }
    options->headless.assetRoots = assetRoots(options->headless.dataDir);

    std::ifstream file;
    std::istream* script = nullptr;
    if (options->script == "-") {
        script = &std::cin;
    } else if (!options->script.empty()) {
        // Opening a directory for reading can succeed on some systems, so it is ruled out by name
        // first. With the error code a nonexistent path throws nothing and falls through to the
        // failed open below.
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
        // An empty stream stands in for the script, so RunScript meets the end of its input at its
        // first read.
        std::istringstream nothing;
        return runner::RunScript(backend, nothing, std::cout, std::cerr, hooks);
    }
    return runner::RunScript(backend, *script, std::cout, std::cerr, hooks);
}

}  // namespace qt_main
