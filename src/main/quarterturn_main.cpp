// The game's executable: the game in a window, or with --headless the real
// frame loop driven by a script of commands, printing snapshots of the
// game's state as JSON (drawn offscreen too with --render).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/desktop_app.h"
#include "backends/gl/offscreen_drawing.h"
#include "backends/headless/headless_backend.h"
#include "checker/level_checker.h"
#include "game/app/context.h"
#include "game/app/game_app.h"
#include "game/app/keyboard_shortcuts.h"
#include "game/app/level_select_states.h"
#include "game/app/screenshot.h"
#include "game/app/singleton_provider.h"
#include "game/game_setup.h"
#include "game/render/render_setting.h"
#include "main/asset_location.h"
#include "main/headless_run.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/data_folder.h"
#include "platform/render/camera.h"
#include "runner/script_runner.h"

namespace {

// The data folder's own resources first (captured level photos replace the
// shipped ones), then the shipped assets.
std::vector<std::filesystem::path> AssetRoots(const std::filesystem::path& dataDir,
                                              const std::vector<std::filesystem::path>& shipped) {
    // With a dataDir of /tmp/d the list begins with /tmp/d/Resources, and an empty one falls back
    // to the default data folder. The shipped roots follow in their own order.
    std::vector<std::filesystem::path> roots{
        (dataDir.empty() ? platform::DefaultDataFolder() : dataDir) / "Resources"};
    roots.insert(roots.end(), shipped.begin(), shipped.end());
    return roots;
}

// Plays each level to its start and captures its photo into the data folder,
// the display and the car hidden, at the reference screen size.
int CapturePhotos(const std::vector<int>& levels, const std::filesystem::path& dataDir,
                  const std::vector<std::filesystem::path>& shipped) {
    headless::HeadlessOptions options;
    options.dataDir = dataDir;
    options.clockStart = 63900000000;
    options.assetRoots = AssetRoots(dataDir, shipped);
    headless::HeadlessBackend backend(options);
    std::string why;
    // Drawing is started before the game is installed and the scene built, so a machine that
    // cannot draw ends here with the reason in `why`.
    std::unique_ptr<gl::OffscreenDrawing> drawing = gl::OffscreenDrawing::Start(why);
    if (!drawing) {
        std::cerr << "quarterturn: --capture-photos cannot draw: " << why << "\n";
        return 1;
    }
    qt::InstallGame({});
    if (!backend.Start()) {
        std::cerr << "quarterturn: the main scene could not be built\n";
        return 1;
    }
    // The game runs on a little from its start before the first level is entered.
    backend.Frame(30);
    for (int level : levels) {
        qt::GameContext::EnterLevel(level);
        backend.Frame(90);
        // The camera and its Screenshot are looked up again for each level, after the level has
        // been entered, so no pointer is carried over from the level before.
        platform::Camera* camera = platform::Camera::main();
        auto* screenshot =
            camera != nullptr ? camera->gameObject().GetComponent<qt::Screenshot>() : nullptr;
        if (screenshot == nullptr) {
            std::cerr << "quarterturn: the main camera has no Screenshot component\n";
            return 1;
        }
        // The order matters: hide, start the capture, let frames pass while it is under way, and
        // only then show everything again. Calling Show(true) before those frames would bring the
        // hidden things back while the picture is still being taken.
        screenshot->Show(false);
        screenshot->StartCapture(level);
        backend.Frame(3);
        screenshot->Show(true);
        std::cerr << "quarterturn: level " << level << " photographed\n";
        // Goes back to level selection and lets it settle, so that each EnterLevel starts from the
        // same state, whichever level was photographed before.
        qt::GameApp::GameStateMachine().ChangeState(
            qt::SingletonProvider<qt::LevelSelectState>::Instance());
        backend.Frame(30);
    }
    backend.engine().SendQuit();
    return 0;
}

// Reads the window's options, ties the game's functions to the desktop hooks and hands both to
// RunDesktop, whose result becomes the exit code. Bad arguments or an unknown quality return 2
// before RunDesktop is called.
int PlayInWindow(const std::vector<std::string>& arguments,
                 const std::vector<std::filesystem::path>& shipped) {
    std::optional<desktop::DesktopOptions> options =
        desktop::ParseDesktopArguments(arguments, std::cerr);
    if (!options) {
        return 2;
    }
    options->assetRoots = AssetRoots(options->dataDir, shipped);
    desktop::GameHooks hooks;
    // The hooks are how the desktop code reaches the game here: installing it, going back,
    // restarting and toggling the sound. Only `back` passes a result on, that of GoBack.
    hooks.install = [](const std::filesystem::path& levelsDir) { qt::InstallGame(levelsDir); };
    hooks.back = [] { return qt::KeyboardShortcuts::GoBack(); };
    hooks.restart = [] { qt::KeyboardShortcuts::RestartLevel(); };
    hooks.toggleSound = [] { qt::KeyboardShortcuts::ToggleSound(); };
    qt::RenderSetting::RenderLevel level = qt::RenderSetting::RenderLevel::High;
    // The quality word is checked now, while the usage text can still be printed and nothing has
    // started.
    if (!qt::ParseRenderLevel(options->quality.c_str(), level)) {
        std::cerr << "quarterturn: --quality is low, middle or high, not '" << options->quality
                  << "'\n"
                  << desktop::kDesktopUsage;
        return 2;
    }
    // The level is captured by value and applied from the `started` hook, not here, because at
    // this point the game has not been installed yet.
    hooks.started = [level] { qt::ApplyRenderLevel(level); };
    return desktop::RunDesktop(*options, hooks, std::cerr);
}

}  // namespace

// Picks one of the program's modes. Help and version come first, then the assets are located,
// since every later mode needs them. --check-levels and --capture-photos count only as the first
// remaining argument, while --headless may stand anywhere, and without any of these the window
// opens. Wrong usage returns 2, and assets that cannot be located return 1.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Compares whole arguments by their text, so a flag is found even where it stands as the value
    // of another option.
    const auto asked = [&arguments](const char* flag) {
        return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
    };
    // Asked for anywhere on the line, these answer before anything else is read.
    if (asked("--help")) {
        // The manual page is made from this text: its first line names the game, the usage
        // lines are the synopsis, the lines after them the description.
        std::cout << "Quarter Turn, a puzzle game: turn road tiles so the cars find their way\n"
                  << desktop::kDesktopUsage << runner::kUsage
                  << "       quarterturn --capture-photos [LEVELS] [--data-dir DIR]\n"
                  << "       quarterturn --help | --version\n"
                  << "Every form also takes --assets DIR, the folder of the game's assets\n"
                  << "(by default ../share/quarterturn/ beside the program's folder).\n"
                  << "Progress and bolts are kept in the data folder (--data-dir), by default\n"
                  << "$XDG_DATA_HOME/quarterturn/, else ~/.local/share/quarterturn/.\n";
        return 0;
    }
    if (asked("--version")) {
        std::cout << "quarterturn " << QT_VERSION << "\n";
        return 0;
    }
    std::filesystem::path assetsOption;
    // Read before a mode is chosen, because every form accepts --assets.
    if (std::string why; !assets::TakeAssetsOption(arguments, assetsOption, why)) {
        std::cerr << "quarterturn: " << why << "\n" << desktop::kDesktopUsage;
        return 2;
    }
    const assets::AssetLocation shipped =
        assets::LocateAssets(assets::ProgramPath(argv[0]), assetsOption);
    // Past this check there is at least one root, which the call to front() below relies on.
    if (shipped.roots.empty()) {
        std::cerr << "quarterturn: " << shipped.failure << "\n";
        return 1;
    }
    if (!arguments.empty() && arguments[0] == "--check-levels") {
        if (arguments.size() > 2) {
            std::cerr << runner::kUsage;
            return 2;
        }
        checker::CheckOptions check;
        check.assetRoots = shipped.roots;
        // Without a folder of its own the check reads Levels under the first shipped root. The
        // data folder's Resources are not among the roots here, unlike in the playing modes.
        const std::filesystem::path dir = arguments.size() == 2
                                              ? std::filesystem::path(arguments[1])
                                              : check.assetRoots.front() / "Levels";
        return checker::CheckLevels(dir, check, std::cout);
    }
    if (!arguments.empty() && arguments[0] == "--capture-photos") {
        // quarterturn --capture-photos [LEVELS] [--data-dir DIR]: LEVELS like 1,2,5 (all 24 when
        // left out).
        std::vector<int> levels;
        std::filesystem::path dataDir = platform::DefaultDataFolder();
        // Starts at 1 to skip the mode's own word. Arguments other than --data-dir and its value
        // are read as level lists, and several lists add up: "1,2 5" gives levels 1, 2 and 5.
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            // A --data-dir at the very end has no value, so it falls through to the list below and
            // is refused there as something that is not a level.
            if (arguments[i] == "--data-dir" && i + 1 < arguments.size()) {
                dataDir = arguments[++i];
                continue;
            }
            std::istringstream list(arguments[i]);
            for (std::string item; std::getline(list, item, ',');) {
                char* end = nullptr;
                const long level = std::strtol(item.c_str(), &end, 10);
                // The four tests refuse an item without digits (the middle one of "1,,2"), one
                // with something after the number ("5x"), and numbers outside 1 to 24. strtol
                // gives the largest or smallest long when a number overflows, so those fail the
                // range tests too, and the cast to int below cannot lose anything.
                if (end == item.c_str() || *end != '\0' || level < 1 || level > 24) {
                    std::cerr
                        << "quarterturn: --capture-photos takes levels 1..24 like 1,2,5, not '"
                        << item << "'\n";
                    return 2;
                }
                // Repeats are kept, so "3,3" photographs level 3 twice.
                levels.push_back(static_cast<int>(level));
            }
        }
        // Also reached when only --data-dir was given, or when a list was an empty string, which
        // yields no items.
        if (levels.empty()) {
            for (int level = 1; level <= 24; ++level) {
                levels.push_back(level);
            }
        }
        return CapturePhotos(levels, dataDir, shipped.roots);
    }
    // Without --headless the game opens its window.
    if (std::find(arguments.begin(), arguments.end(), "--headless") == arguments.end()) {
        return PlayInWindow(arguments, shipped.roots);
    }
    // Holds `shipped` by reference, which is valid because `shipped` lives in main until
    // RunHeadless has returned.
    const auto assetRoots = [&shipped](const std::filesystem::path& dataDir) {
        return AssetRoots(dataDir, shipped.roots);
    };
    // RunHeadless calls this only when --render was asked for. Both returns spell out
    // shared_ptr<void> because a lambda without a declared return type must deduce the same type
    // from each.
    return qt_main::RunHeadless(arguments, assetRoots, [](runner::ScriptHooks& hooks) {
        std::string why;
        std::shared_ptr<gl::OffscreenDrawing> drawing = gl::OffscreenDrawing::Start(why);
        if (!drawing) {
            std::cerr << "quarterturn: --render cannot draw: " << why << "\n";
            return std::shared_ptr<void>();
        }
        // The hook keeps its own share of the drawing, so the renderer it saves from exists for as
        // long as the hook does.
        hooks.screenshot = [drawing](const std::string& path, std::string& failure) {
            return gl::SaveScreenPng(drawing->renderer(), path, failure);
        };
        return std::shared_ptr<void>(drawing);
    });
}
