// The whole shipped campaign played through and drawn for real, every frame: the level
// list, all 24 levels with the plans the level checker finds, their panels, the glides
// to the next level and the returns to the list before levels 9 and 17 (the runner
// script of testing/campaign_script.h, without its dumps). Drawn by the GL renderer
// into an offscreen framebuffer at the screen size and quality of the arguments; run it
// with LP_NUM_THREADS=2.
//
// A frame is timed from the end of one drawn image (glFinish) to the end of the next, so
// it holds everything the game does between them: logic, loading, decoding, drawing.
// Counters (of each iteration, averaged):
//   worst_frame_ms    the longest frame of the run, the game's first frame left out (it
//                     builds the shaders and the level list: start-up, not play)
//   worst_other_ms    the longest frame that neither built a level nor stored progress
//                     (see testing/shipped_play_through.h: the loader started or
//                     assembled a level, a scene or the player's car was made, a level
//                     ended)
//   p99_frame_ms      its 99th percentile, median_frame_ms its median
//   over_33ms         how many frames took longer than 33 ms
//   frames            frames drawn
// The five longest frames of each run are written to standard error with their number
// and the game's state, to say where they were.
//
// Run: LP_NUM_THREADS=2 build/release/bench/qt_bench --benchmark_filter=DrawnCampaign
//      --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/gl/offscreen_drawing.h"
#include "backends/headless/headless_backend.h"
#include "bench_game.h"
#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/render/render_setting.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"
#include "platform/core/scene.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "runner/script_runner.h"
#include "testing/campaign_script.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the game was doing in a frame, for the report of the longest ones.
std::string GameStateName() {
    qt::GameState* top = qt::GameApp::GameState();
    if (top == nullptr) {
        return "none";
    }
    std::string name = typeid(*top).name();
    if (auto* scene = dynamic_cast<qt::SceneState*>(top);
        scene != nullptr && scene->GetGameState() != nullptr) {
        name += " / ";
        name += typeid(*scene->GetGameState()).name();
    }
    return name;
}

struct TimedFrame {
    double seconds = 0.0;
    int number = 0;
    std::string state;
    // The frame built a level or stored progress (as in testing/shipped_play_through.h).
    bool buildsOrSaves = false;
};

// What tells a frame that built a level or stored progress: it changed one of these.
struct LevelWork {
    const qt::GameLevel* loading = nullptr;
    std::size_t levels = 0;
    int scenes = 0;
    bool car = false;
    bool panel = false;

    static LevelWork Now() {
        LevelWork now;
        now.loading = qt::GameApp::LevelLoader().m_LoadingLevel.get();
        now.levels = qt::GameApp::GameScene().m_Levels.size();
        now.scenes = platform::SceneManager::sceneCount();
        now.car = static_cast<bool>(qt::GameApp::GameScene().m_Player);
        const auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
        now.panel = scene != nullptr &&
                    dynamic_cast<qt::LevelPanelState*>(scene->GetGameState()) != nullptr;
        return now;
    }
    bool BuiltOrSavedSince(const LevelWork& before) const {
        return loading != before.loading || levels > before.levels || scenes > before.scenes ||
               (car && !before.car) || (panel && !before.panel);
    }
};

// Passes every call on to the GL renderer; at the end of each frame waits for the image
// and notes how long it was since the last one.
class FrameClockDevice final : public platform::RenderDevice {
  public:
    explicit FrameClockDevice(gl::GlRenderer& renderer) : renderer_(renderer) {
        frames_.reserve(32768);
    }

    void BeginFrame(int screenWidth, int screenHeight) override {
        renderer_.BeginFrame(screenWidth, screenHeight);
    }
    void DrawCamera(const platform::Camera& camera, platform::RenderTexture* target,
                    std::span<platform::Renderer* const> renderers,
                    const platform::ShaderGlobals& globals) override {
        renderer_.DrawCamera(camera, target, renderers, globals);
    }
    void Blit(platform::Texture* source, platform::RenderTexture* destination,
              platform::Material* material, int pass,
              const platform::ShaderGlobals& globals) override {
        renderer_.Blit(source, destination, material, pass, globals);
    }
    void CopyDepth(const platform::Camera& camera, platform::RenderTexture* from,
                   platform::RenderTexture& depthTexture) override {
        renderer_.CopyDepth(camera, from, depthTexture);
    }
    void EndFrame() override {
        renderer_.EndFrame();
        renderer_.Finish();
        const Clock::time_point now = Clock::now();
        const LevelWork work = LevelWork::Now();
        frames_.push_back({std::chrono::duration<double>(now - last_).count(),
                           static_cast<int>(frames_.size()), GameStateName(),
                           work.BuiltOrSavedSince(work_)});
        work_ = work;
        last_ = now;
    }
    bool ReadPixels(const platform::RenderTexture* from, int x, int y, int width, int height,
                    std::vector<platform::Color>& out) override {
        return renderer_.ReadPixels(from, x, y, width, height, out);
    }

    void StartClock() {
        work_ = LevelWork::Now();
        last_ = Clock::now();
    }
    std::vector<TimedFrame>& frames() { return frames_; }

  private:
    gl::GlRenderer& renderer_;
    Clock::time_point last_ = Clock::now();
    LevelWork work_;
    std::vector<TimedFrame> frames_;
};

// The campaign script without its dumps: they write the game's state, which no frame of
// play does.
std::string CampaignWithoutDumps(std::string& why) {
    const std::string script =
        testing_support::CampaignScript(QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR, true, why);
    std::istringstream lines(script);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line != "dump") {
            kept += line + "\n";
        }
    }
    return kept;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// Arguments: screen width, screen height, render level (0 low, 1 middle, 2 high).
void BM_DrawnCampaign(benchmark::State& state) {
    std::string why;
    const std::string script = CampaignWithoutDumps(why);
    if (script.empty()) {
        state.SkipWithError(("no campaign script: " + why).c_str());
        return;
    }
    double worstSum = 0.0;
    double p99Sum = 0.0;
    double medianSum = 0.0;
    double overSum = 0.0;
    double framesSum = 0.0;
    double worstOtherSum = 0.0;
    for (auto _ : state) {
        testing_support::TempFolder data;
        headless::HeadlessOptions options = bench_support::GameOptions(data.path());
        options.screenWidth = static_cast<int>(state.range(0));
        options.screenHeight = static_cast<int>(state.range(1));
        headless::HeadlessBackend backend(options);
        std::unique_ptr<gl::OffscreenDrawing> drawing = gl::OffscreenDrawing::Start(why);
        if (!drawing) {
            state.SkipWithError(("no offscreen OpenGL: " + why).c_str());
            return;
        }
        FrameClockDevice clock(drawing->renderer());
        platform::RenderSystem::Get().set_device(&clock);
        if (!bench_support::StartGame(backend, QT_DEFAULT_ASSETS_DIR "/Levels", state)) {
            return;
        }
        qt::ApplyRenderLevel(static_cast<qt::RenderSetting::RenderLevel>(state.range(2)));
        clock.StartClock();
        std::istringstream commands(script);
        std::ostringstream out;
        std::ostringstream err;
        const int code = runner::RunScript(backend, commands, out, err);
        platform::RenderSystem::Get().set_device(&drawing->renderer());
        if (code != 0) {
            state.SkipWithError(("the campaign stopped: " + err.str()).c_str());
            return;
        }
        std::vector<TimedFrame>& frames = clock.frames();
        if (frames.size() < 2) {
            state.SkipWithError("no frame was drawn");
            return;
        }
        std::vector<double> seconds;
        seconds.reserve(frames.size());
        for (std::size_t i = 1; i < frames.size(); ++i) {
            seconds.push_back(frames[i].seconds);
        }
        double total = 0.0;
        int over = 0;
        for (const double frame : seconds) {
            total += frame;
            over += frame > 0.033 ? 1 : 0;
        }
        double worstOther = 0.0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (!frames[i].buildsOrSaves) {
                worstOther = std::max(worstOther, frames[i].seconds);
            }
        }
        worstOtherSum += worstOther;
        state.SetIterationTime(total);
        worstSum += *std::max_element(seconds.begin(), seconds.end());
        p99Sum += Percentile(seconds, 0.99);
        medianSum += Percentile(seconds, 0.5);
        overSum += over;
        framesSum += static_cast<double>(seconds.size());
        std::fprintf(stderr,
                     "run: %zu frames, worst %.1f ms, worst other %.1f ms, median %.1f ms, "
                     "%d over 33 ms\n",
                     seconds.size(), *std::max_element(seconds.begin(), seconds.end()) * 1e3,
                     worstOther * 1e3, Percentile(seconds, 0.5) * 1e3, over);
        std::sort(frames.begin() + 1, frames.end(),
                  [](const TimedFrame& a, const TimedFrame& b) { return a.seconds > b.seconds; });
        for (std::size_t i = 1; i < std::min<std::size_t>(6, frames.size()); ++i) {
            std::fprintf(stderr, "  frame %d: %.1f ms (%s%s)\n", frames[i].number,
                         frames[i].seconds * 1e3, frames[i].state.c_str(),
                         frames[i].buildsOrSaves ? ", builds a level or stores progress" : "");
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = benchmark::Counter(worstSum / iterations * 1e3);
    state.counters["worst_other_ms"] = benchmark::Counter(worstOtherSum / iterations * 1e3);
    state.counters["p99_frame_ms"] = benchmark::Counter(p99Sum / iterations * 1e3);
    state.counters["median_frame_ms"] = benchmark::Counter(medianSum / iterations * 1e3);
    state.counters["over_33ms"] = benchmark::Counter(overSum / iterations);
    state.counters["frames"] = benchmark::Counter(framesSum / iterations);
}
BENCHMARK(BM_DrawnCampaign)
    ->ArgNames({"w", "h", "quality"})
    ->Args({720, 1280, 2})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
