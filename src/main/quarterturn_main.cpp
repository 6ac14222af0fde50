// The game's executable: the game in a window, or with --headless the real
// frame loop driven by a script of commands, printing snapshots of the
// game's state as JSON (drawn offscreen too with --render).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/desktop_app.h"
#include "backends/gl/offscreen_drawing.h"
#include "backends/headless/headless_backend.h"
#include "checker/level_checker.h"
#include "game/app/keyboard_shortcuts.h"
#include "game/game_setup.h"
#include "game/render/render_setting.h"
#include "runner/script_runner.h"

namespace {

std::vector<std::filesystem::path> AssetRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* override = std::getenv("QT_ASSETS_DIR"); override && *override) {
        roots.emplace_back(override);
    } else {
        roots.emplace_back(QT_DEFAULT_ASSETS_DIR);
    }
    roots.emplace_back(QT_GENERATED_ASSETS_DIR);
    return roots;
}

int PlayInWindow(const std::vector<std::string>& arguments) {
    std::optional<desktop::DesktopOptions> options =
        desktop::ParseDesktopArguments(arguments, std::cerr);
    if (!options) {
        return 2;
    }
    options->assetRoots = AssetRoots();
    desktop::GameHooks hooks;
    hooks.install = [](const std::filesystem::path& levelsDir) { qt::InstallGame(levelsDir); };
    hooks.back = [] { return qt::KeyboardShortcuts::GoBack(); };
    hooks.restart = [] { qt::KeyboardShortcuts::RestartLevel(); };
    hooks.toggleSound = [] { qt::KeyboardShortcuts::ToggleSound(); };
    qt::RenderSetting::RenderLevel level = qt::RenderSetting::RenderLevel::High;
    if (!qt::ParseRenderLevel(options->quality.c_str(), level)) {
        std::cerr << "quarterturn: --quality is low, middle or high, not '" << options->quality
                  << "'\n"
                  << desktop::kDesktopUsage;
        return 2;
    }
    hooks.started = [level] { qt::ApplyRenderLevel(level); };
    return desktop::RunDesktop(*options, hooks, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto asked = [&arguments](const char* flag) {
        return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
    };
    // Asked for anywhere on the line, these answer before anything else is read.
    if (asked("--help")) {
        std::cout << desktop::kDesktopUsage << runner::kUsage
                  << "       quarterturn --check-levels [DIR]\n"
                  << "       quarterturn --help | --version\n";
        return 0;
    }
    if (asked("--version")) {
        std::cout << "quarterturn " << QT_VERSION << "\n";
        return 0;
    }
    if (!arguments.empty() && arguments[0] == "--check-levels") {
        if (arguments.size() > 2) {
            std::cerr << runner::kUsage;
            return 2;
        }
        checker::CheckOptions check;
        check.assetRoots = AssetRoots();
        const std::filesystem::path dir = arguments.size() == 2
                                              ? std::filesystem::path(arguments[1])
                                              : check.assetRoots.front() / "Levels";
        return checker::CheckLevels(dir, check, std::cout);
    }
    // Without --headless the game opens its window.
    if (std::find(arguments.begin(), arguments.end(), "--headless") == arguments.end()) {
        return PlayInWindow(arguments);
    }
    std::optional<runner::RunnerOptions> options = runner::ParseArguments(arguments, std::cerr);
    if (!options) {
        return 2;
    }
    options->headless.assetRoots = AssetRoots();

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
    std::unique_ptr<gl::OffscreenDrawing> drawing;
    runner::ScriptHooks hooks;
    if (options->render) {
        std::string why;
        drawing = gl::OffscreenDrawing::Start(why);
        if (!drawing) {
            std::cerr << "quarterturn: --render cannot draw: " << why << "\n";
            return 1;
        }
        hooks.screenshot = [&drawing](const std::string& path, std::string& failure) {
            return gl::SaveScreenPng(drawing->renderer(), path, failure);
        };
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
