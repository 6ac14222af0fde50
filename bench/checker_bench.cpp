// The level checker's time: one shipped level proven, and the whole campaign.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "checker/level_checker.h"

namespace {

checker::CheckOptions Options() {
    checker::CheckOptions options;
    options.assetRoots = {QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR};
    return options;
}

std::filesystem::path ShippedLevel(int level) {
    char name[32];
    // Two digits with a leading zero, so 9 gives level09.json; the remainder keeps the number
    // short enough for the buffer.
    std::snprintf(name, sizeof name, "level%02d.json", level % 100);
    return std::filesystem::path(QT_DEFAULT_ASSETS_DIR) / "Levels" / name;
}

// Only CheckLevel and the test of its report run inside the loop; the path and options are made
// beforehand. An unproven level ends the case with an error instead of a time.
void BM_CheckShippedLevel(benchmark::State& state) {
    const std::filesystem::path file = ShippedLevel(static_cast<int>(state.range(0)));
    const checker::CheckOptions options = Options();
    int attempts = 0;
    for (auto _ : state) {
        const checker::LevelReport report = checker::CheckLevel(file, options);
        if (!report.Proven()) {
            state.SkipWithError("the level was not proven");
            return;
        }
        attempts = report.attempts;
    }
    state.counters["attempts"] = attempts;
}
// One proof is one iteration, and the three repetitions show how much its time varies.
BENCHMARK(BM_CheckShippedLevel)
    ->Arg(1)
    ->Arg(9)
    ->Arg(14)
    ->Arg(23)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_CheckCampaign(benchmark::State& state) {
    const checker::CheckOptions options = Options();
    for (auto _ : state) {
        // The checker's text goes into a string made anew for each iteration, so no terminal
        // output is timed. Any result but zero fails the benchmark.
        std::ostringstream out;
        if (checker::CheckLevels(std::filesystem::path(QT_DEFAULT_ASSETS_DIR) / "Levels", options,
                                 out) != 0) {
            state.SkipWithError("a level was not proven");
            return;
        }
    }
}
BENCHMARK(BM_CheckCampaign)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
