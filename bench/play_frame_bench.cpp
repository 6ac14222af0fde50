// Frames of real play: the three shipped levels played through from the level select screen,
// the way a player would. Cars drive, stars are collected, a board falls, a lift rises, each
// level ends on its panel and the next glides in. One iteration is one whole play-through;
// its time is the time spent in the frames alone (not in starting the game).
//
// Counters:
//   frame_us            mean time of a frame of the run
//   median_frame_us     median time of a frame of the run
//   steady_frame_us     mean time of a frame of play (the frames counted in steady_allocs)
//   steady_allocs       allocations per frame, over the frames of play: all but those until the
//                       level select screen has faded in, those that build a level (the loader
//                       starts or assembles one, the engine builds its scene, the player's car
//                       is made) and the level ends, which store progress
//   excluded_frames     how many frames were left out of steady_allocs

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "backends/headless/headless_backend.h"
#include "bench_game.h"
#include "testing/shipped_play_through.h"
#include "testing/temp_folder.h"

namespace {

void BM_PlayThroughShippedLevels(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameSeconds;
    frameSeconds.reserve(8192);
    double frames = 0.0;
    double totalSeconds = 0.0;
    double medianSum = 0.0;
    double steadyFrames = 0.0;
    double steadyAllocations = 0.0;
    double steadySeconds = 0.0;
    double excludedFrames = 0.0;

    for (auto _ : state) {
        testing_support::TempFolder data;
        testing_support::TempFolder levels;
        if (!bench_support::WriteShippedLevels(levels.path(), state)) {
            return;
        }
        headless::HeadlessBackend backend(bench_support::GameOptions(data.path()));
        if (!bench_support::StartGame(backend, levels.path(), state)) {
            return;
        }

        frameSeconds.clear();
        std::uint64_t allocationsBefore = 0;
        double runSeconds = 0.0;
        testing_support::ShippedPlayThrough play([&] {
            allocationsBefore = bench_support::AllocationCount();
            const Clock::time_point start = Clock::now();
            backend.Frame();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            runSeconds += seconds;
            frameSeconds.push_back(seconds);
        });
        const testing_support::ShippedPlayThrough::RunFrame observe =
            [&](const testing_support::PlayFrameKind& kind) {
                const std::uint64_t made = bench_support::AllocationCount() - allocationsBefore;
                if (kind.steady()) {
                    steadyFrames += 1.0;
                    steadySeconds += frameSeconds.back();
                    steadyAllocations += static_cast<double>(made);
                } else {
                    excludedFrames += 1.0;
                }
            };
        std::string failure;
        if (!play.Play(observe, failure)) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(runSeconds);
        totalSeconds += runSeconds;
        frames += static_cast<double>(play.frames());
        std::nth_element(frameSeconds.begin(), frameSeconds.begin() + frameSeconds.size() / 2,
                         frameSeconds.end());
        medianSum += frameSeconds[frameSeconds.size() / 2];
    }

    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = benchmark::Counter(frames / iterations);
    state.counters["frame_us"] =
        benchmark::Counter(frames > 0.0 ? totalSeconds / frames * 1e6 : 0.0);
    state.counters["median_frame_us"] = benchmark::Counter(medianSum / iterations * 1e6);
    state.counters["steady_frame_us"] =
        benchmark::Counter(steadyFrames > 0.0 ? steadySeconds / steadyFrames * 1e6 : 0.0);
    state.counters["steady_allocs"] =
        benchmark::Counter(steadyFrames > 0.0 ? steadyAllocations / steadyFrames : 0.0);
    state.counters["excluded_frames"] = benchmark::Counter(excludedFrames / iterations);
}
BENCHMARK(BM_PlayThroughShippedLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
