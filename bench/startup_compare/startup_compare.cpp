// Start-up to the first shown frame: the game's window on the level select
// screen against a bare SDL window with an OpenGL 3.3 context that clears
// once. Each is run as a process of its own, several times, and the medians
// are printed with their ratio. Needs a display (Xvfb will do):
//
//   LP_NUM_THREADS=2 build/release/bench/qt_startup_compare [RUNS]
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "backends/desktop/desktop_app.h"
#include "game/game_setup.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Child mode "bare": prints the milliseconds from `start` to the finished first frame. On failure
// it returns 1 without printing, which Runs takes as no measurement.
int Bare(Clock::time_point start) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_OPENGL);
    // Without a window no context is attempted, so the one null check below covers both failures.
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        return 1;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // Waits until GL has carried out the commands, so their work is inside the printed time; the
    // teardown comes after it and is not.
    glFinish();
    std::printf("%.3f\n", std::chrono::duration<double>(Clock::now() - start).count() * 1e3);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Child mode "game": the same measurement for the whole game, at the same window size as Bare. The
// data folder is a temporary one of this process, so progress from an earlier run does not change
// the start. Errors go to stderr, because Runs reads stdout for the number.
int Game(Clock::time_point start) {
    testing_support::TempFolder data;
    desktop::DesktopOptions options;
    options.width = 540;
    options.height = 960;
    options.dataDir = data.path();
    options.assetRoots = {QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR};
    desktop::GameHooks hooks;
    hooks.install = [](const std::filesystem::path& levels) { qt::InstallGame(levels); };
    hooks.frameShown = [start](int) {
        std::printf("%.3f\n", std::chrono::duration<double>(Clock::now() - start).count() * 1e3);
        return false;
    };
    return desktop::RunDesktop(options, hooks, std::cerr);
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: 10, 20, 30, 40 gives 30.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Runs this program in `mode` `runs` times; the milliseconds each printed.
std::vector<double> Runs(const char* self, const char* mode, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const std::string command = std::string(self) + " " + mode + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            continue;
        }
        double ms = 0.0;
        // A child that printed no number is left out, so the result can hold fewer than `runs`
        // times.
        if (std::fscanf(pipe, "%lf", &ms) == 1) {
            times.push_back(ms);
        }
        // Waits for the child to exit, so two runs never compete for the machine.
        pclose(pipe);
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before anything else in main, so both modes count from the same point; loading the
    // process is not included.
    const Clock::time_point start = Clock::now();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare") {
        return Bare(start);
    }
    if (mode == "game") {
        return Game(start);
    }
    // Seven runs by default. Text that is not a number becomes 0 and is raised to one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::vector<double> bare = Runs(argv[0], "bare", runs);
    const std::vector<double> game = Runs(argv[0], "game", runs);
    // Past this check both lists hold a time, so the ratio does not divide by the 0 that Median
    // gives for an empty list. Medians of 50 ms and 150 ms print a ratio of 3.00.
    if (bare.empty() || game.empty()) {
        std::cerr << "qt_startup_compare: no window could be opened (is there a display?)\n";
        return 1;
    }
    std::printf("bare SDL + GL clear: median %.1f ms over %zu runs\n", Median(bare), bare.size());
    std::printf("game to its first frame: median %.1f ms over %zu runs\n", Median(game),
                game.size());
    std::printf("ratio %.2f\n", Median(game) / Median(bare));
    return 0;
}
