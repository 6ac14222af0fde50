// Frames of level 1 drawn for real through the GL renderer offscreen (EGL,
// Mesa's software GL where there is no GPU), at a phone's portrait sizes and
// each quality level. One iteration is one frame: the game's update, the
// draw calls, and the wait until the picture is finished (glFinish), as a
// window's swap would wait. Run with LP_NUM_THREADS=2 to hold software GL to
// two cores, as the figures in the README were taken.
//
// Counters (medians over the run's frames, milliseconds):
//   frame_ms    the whole frame
//   logic_ms    the game's part of the frame (the step without the draw calls)
//   submit_ms   issuing the draw calls
//   wait_ms     waiting for the image
//   draw_calls  in the last frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/gl/offscreen_drawing.h"
#include "backends/headless/headless_backend.h"
#include "game/app/context.h"
#include "game/game_setup.h"
#include "game/render/render_setting.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "testing/temp_folder.h"

namespace {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_RenderLevelFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    setenv("LP_NUM_THREADS", "2", 0);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto level = static_cast<qt::RenderSetting::RenderLevel>(state.range(2));

    testing_support::TempFolder data;
    headless::HeadlessOptions options;
    options.dataDir = data.path();
    options.clockStart = 63'900'000'000;
    options.assetRoots = {QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR};
    options.screenWidth = width;
    options.screenHeight = height;
    headless::HeadlessBackend backend(options);
    std::string why;
    std::unique_ptr<gl::OffscreenDrawing> drawing = gl::OffscreenDrawing::Start(why);
    if (!drawing) {
        state.SkipWithError(("no offscreen OpenGL: " + why).c_str());
        return;
    }
    qt::InstallGame({});
    if (!backend.Start()) {
        state.SkipWithError("the main scene did not build");
        return;
    }
    qt::ApplyRenderLevel(level);
    backend.Frame(30);
    qt::GameContext::EnterLevel(1);
    backend.Frame(90);
    gl::GlRenderer& renderer = drawing->renderer();

    std::vector<double> frame;
    std::vector<double> logic;
    std::vector<double> submit;
    std::vector<double> wait;
    frame.reserve(4096);
    logic.reserve(4096);
    submit.reserve(4096);
    wait.reserve(4096);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        backend.Frame();
        const double step = std::chrono::duration<double>(Clock::now() - start).count();
        renderer.Finish();
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        frame.push_back(total * 1e3);
        submit.push_back(renderer.submitSecondsLastFrame() * 1e3);
        logic.push_back((step - renderer.submitSecondsLastFrame()) * 1e3);
        wait.push_back(renderer.lastFinishSeconds() * 1e3);
    }
    state.counters["frame_ms"] = Median(frame);
    state.counters["logic_ms"] = Median(logic);
    state.counters["submit_ms"] = Median(submit);
    state.counters["wait_ms"] = Median(wait);
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
}

// width, height, quality (0 low, 1 middle, 2 high)
BENCHMARK(BM_RenderLevelFrame)
    ->ArgNames({"w", "h", "quality"})
    ->Args({720, 1280, 2})
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 0})
    ->Args({1080, 1920, 2})
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

}  // namespace
