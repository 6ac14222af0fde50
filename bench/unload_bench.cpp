// Unloading a long level: the frame in which the engine destroys a level scene of N lines of
// road tiles (five a line, each with its collider, counting volume, renderers and actor).
// Run at two lengths four times apart: a linear unload takes four times as long at the longer,
// a quadratic one up to sixteen times.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "bench_game.h"
#include "platform/core/scene.h"
#include "testing/temp_folder.h"

namespace {

void BM_UnloadLongLevel(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    testing_support::TempFolder data;
    testing_support::TempFolder levels;
    {
        std::ofstream level(levels.path() / "level01.json");
        level << R"({"lines": [)";
        for (int line = 0; line < lines; ++line) {
            level << (line > 0 ? ", " : "")
                  << (line % 2 == 0 ? R"("S1 C1 S0 C0 S0")" : R"("C2 C3 S1 S0 C0")");
        }
        level << "]}";
    }
    headless::HeadlessBackend backend(bench_support::GameOptions(data.path()));
    if (!bench_support::StartGame(backend, levels.path(), state)) {
        return;
    }
    backend.Frame(2);

    std::size_t roots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::SceneManager::LoadSceneAsync(1);
        backend.Frame();
        const platform::Scene* level = platform::SceneManager::GetSceneByBuildIndex(1);
        if (level == nullptr || level->rootCount() < static_cast<std::size_t>(5 * lines)) {
            state.SkipWithError("the level did not load");
            return;
        }
        roots = level->rootCount();
        platform::SceneManager::UnloadSceneAsync(1);
        state.ResumeTiming();
        backend.Frame();  // the unload runs at the start of this frame
    }
    state.counters["roots"] = benchmark::Counter(static_cast<double>(roots));
}
// 200 lines is the longest level the format allows.
BENCHMARK(BM_UnloadLongLevel)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
