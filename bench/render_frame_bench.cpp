// Frames of real play drawn for real: the shipped levels 1 to 3 played through from the
// level select screen (ShippedPlayThrough), every frame drawn by the GL renderer into an
// offscreen framebuffer (EGL; Mesa's software renderer where there is no GPU), at a screen
// size and render quality given by the arguments. Run it with LP_NUM_THREADS=2 to hold the
// software renderer to two threads, as on the slowest machine the game aims at.
//
// One iteration is one play-through; its time is the time of its level-play frames. A
// level-play frame is a steady frame (no level build, no progress stored, not starting up)
// while a level is being played. Each frame is split three ways:
//   logic_ms    the engine's frame without the renderer's calls (scripts, physics, tweens,
//               the render system's own bookkeeping)
//   submit_ms   inside the renderer's calls: state, uniforms and draw calls handed to GL
//   wait_ms     glFinish after the frame: until the image is really there
// Counters (medians over the level-play frames of each iteration, then averaged):
//   frame_ms, logic_ms, submit_ms, wait_ms, play_frames
//   steady_allocs   heap allocations per level-play frame, drawing included
//   max_allocs      the most allocations one such frame made
//   render_allocs   of steady_allocs, those made inside the renderer's calls
//   draw_calls      GL draw calls per level-play frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "backends/gl/gl_renderer.h"
#include "backends/gl/offscreen_drawing.h"
#include "backends/headless/headless_backend.h"
#include "bench_game.h"
#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/render/render_setting.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "testing/shipped_play_through.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passes every call on to the GL renderer and adds up the time spent inside.
class TimedDevice final : public platform::RenderDevice {
  public:
    explicit TimedDevice(gl::GlRenderer& renderer) : renderer_(renderer) {}

    void BeginFrame(int screenWidth, int screenHeight) override {
        const Span span(*this);
        renderer_.BeginFrame(screenWidth, screenHeight);
    }
    void DrawCamera(const platform::Camera& camera, platform::RenderTexture* target,
                    std::span<platform::Renderer* const> renderers,
                    const platform::ShaderGlobals& globals) override {
        const Span span(*this);
        renderer_.DrawCamera(camera, target, renderers, globals);
    }
    void Blit(platform::Texture* source, platform::RenderTexture* destination,
              platform::Material* material, int pass,
              const platform::ShaderGlobals& globals) override {
        const Span span(*this);
        renderer_.Blit(source, destination, material, pass, globals);
    }
    void CopyDepth(const platform::Camera& camera, platform::RenderTexture* from,
                   platform::RenderTexture& depthTexture) override {
        const Span span(*this);
        renderer_.CopyDepth(camera, from, depthTexture);
    }
    void EndFrame() override {
        const Span span(*this);
        renderer_.EndFrame();
    }
    bool ReadPixels(const platform::RenderTexture* from, int x, int y, int width, int height,
                    std::vector<platform::Color>& out) override {
        const Span span(*this);
        return renderer_.ReadPixels(from, x, y, width, height, out);
    }

    // The time spent in the renderer since the last call.
    double TakeSeconds() {
        const double seconds = seconds_;
        seconds_ = 0.0;
        return seconds;
    }
    // The heap allocations made inside the renderer since the last call.
    std::uint64_t TakeAllocations() {
        const std::uint64_t made = allocations_;
        allocations_ = 0;
        return made;
    }

  private:
    // Times one call into the renderer and counts what it allocates.
    class Span {
      public:
        explicit Span(TimedDevice& device)
            : device_(device),
              start_(Clock::now()),
              allocations_(bench_support::AllocationCount()) {}
        ~Span() {
            device_.seconds_ += std::chrono::duration<double>(Clock::now() - start_).count();
            device_.allocations_ += bench_support::AllocationCount() - allocations_;
        }
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

      private:
        TimedDevice& device_;
        Clock::time_point start_;
        std::uint64_t allocations_;
    };

    gl::GlRenderer& renderer_;
    double seconds_ = 0.0;
    std::uint64_t allocations_ = 0;
};

struct FrameSplit {
    double frame = 0.0;
    double logic = 0.0;
    double submit = 0.0;
    double wait = 0.0;
};

double Median(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

bool LevelBeingPlayed() {
    const auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene != nullptr && dynamic_cast<qt::PlayingState*>(scene->GetGameState()) != nullptr;
}

// Arguments: screen width, screen height, render level (0 low, 1 middle, 2 high).
void BM_DrawnPlayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto level = static_cast<qt::RenderSetting::RenderLevel>(state.range(2));

    std::vector<FrameSplit> splits;
    splits.reserve(8192);
    std::vector<double> scratch;
    scratch.reserve(8192);
    FrameSplit medianSum;
    double playFrames = 0.0;
    double allocations = 0.0;
    double maxAllocations = 0.0;
    double rendererAllocations = 0.0;
    double drawCalls = 0.0;

    for (auto _ : state) {
        testing_support::TempFolder data;
        testing_support::TempFolder levels;
        if (!bench_support::WriteShippedLevels(levels.path(), state)) {
            return;
        }
        headless::HeadlessOptions options = bench_support::GameOptions(data.path());
        options.screenWidth = width;
        options.screenHeight = height;
        headless::HeadlessBackend backend(options);
        std::string why;
        std::unique_ptr<gl::OffscreenDrawing> drawing = gl::OffscreenDrawing::Start(why);
        if (!drawing) {
            state.SkipWithError(("no offscreen OpenGL: " + why).c_str());
            return;
        }
        TimedDevice timed(drawing->renderer());
        platform::RenderSystem::Get().set_device(&timed);
        if (!bench_support::StartGame(backend, levels.path(), state)) {
            return;
        }
        qt::ApplyRenderLevel(level);

        splits.clear();
        std::uint64_t allocationsBefore = 0;
        FrameSplit last;
        double renderAllocations = 0.0;
        double runSeconds = 0.0;
        testing_support::ShippedPlayThrough play([&] {
            allocationsBefore = bench_support::AllocationCount();
            timed.TakeSeconds();
            timed.TakeAllocations();
            const Clock::time_point start = Clock::now();
            backend.Frame();
            const Clock::time_point stepped = Clock::now();
            drawing->renderer().Finish();
            const Clock::time_point finished = Clock::now();
            last.submit = timed.TakeSeconds();
            renderAllocations = static_cast<double>(timed.TakeAllocations());
            last.logic = std::chrono::duration<double>(stepped - start).count() - last.submit;
            last.wait = std::chrono::duration<double>(finished - stepped).count();
            last.frame = std::chrono::duration<double>(finished - start).count();
        });
        const testing_support::ShippedPlayThrough::RunFrame observe =
            [&](const testing_support::PlayFrameKind& kind) {
                const auto made =
                    static_cast<double>(bench_support::AllocationCount() - allocationsBefore);
                if (!kind.steady() || !LevelBeingPlayed()) {
                    return;
                }
                splits.push_back(last);
                runSeconds += last.frame;
                allocations += made;
                rendererAllocations += renderAllocations;
                drawCalls += drawing->renderer().drawCallsLastFrame();
                maxAllocations = std::max(maxAllocations, made);
            };
        std::string failure;
        if (!play.Play(observe, failure)) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(runSeconds);
        playFrames += static_cast<double>(splits.size());
        const auto medianOf = [&](double FrameSplit::*part) {
            scratch.clear();
            for (const FrameSplit& split : splits) {
                scratch.push_back(split.*part);
            }
            return Median(scratch);
        };
        medianSum.frame += medianOf(&FrameSplit::frame);
        medianSum.logic += medianOf(&FrameSplit::logic);
        medianSum.submit += medianOf(&FrameSplit::submit);
        medianSum.wait += medianOf(&FrameSplit::wait);
        platform::RenderSystem::Get().set_device(&drawing->renderer());
    }

    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = benchmark::Counter(medianSum.frame / iterations * 1e3);
    state.counters["logic_ms"] = benchmark::Counter(medianSum.logic / iterations * 1e3);
    state.counters["submit_ms"] = benchmark::Counter(medianSum.submit / iterations * 1e3);
    state.counters["wait_ms"] = benchmark::Counter(medianSum.wait / iterations * 1e3);
    state.counters["play_frames"] = benchmark::Counter(playFrames / iterations);
    state.counters["steady_allocs"] =
        benchmark::Counter(playFrames > 0.0 ? allocations / playFrames : 0.0);
    state.counters["max_allocs"] = benchmark::Counter(maxAllocations);
    state.counters["render_allocs"] =
        benchmark::Counter(playFrames > 0.0 ? rendererAllocations / playFrames : 0.0);
    state.counters["draw_calls"] =
        benchmark::Counter(playFrames > 0.0 ? drawCalls / playFrames : 0.0);
}
BENCHMARK(BM_DrawnPlayFrame)
    ->ArgNames({"w", "h", "quality"})
    ->Args({720, 1280, 2})
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 0})
    ->Args({1080, 1920, 2})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
