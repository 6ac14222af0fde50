#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>

#include "backends/headless/headless_backend.h"

namespace bench_support {

// The options every benchmark starts the game with: progress in `dataDir`,
// the local clock at a fixed moment, the shipped and generated assets.
headless::HeadlessOptions GameOptions(const std::filesystem::path& dataDir);

// Copies the shipped levels into `levelsDir`; false, with the benchmark's
// error set, when they could not be copied.
bool WriteShippedLevels(const std::filesystem::path& levelsDir, benchmark::State& state);

// Installs the game on the levels of `levelsDir` and builds its main scene;
// false, with the benchmark's error set, when it did not build.
bool StartGame(headless::HeadlessBackend& backend, const std::filesystem::path& levelsDir,
               benchmark::State& state);

}  // namespace bench_support
