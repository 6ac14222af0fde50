/*
 * Prepares a headless run of the game for a benchmark. The steps that can fail put their message
 * into the benchmark's state and return false, so a caller only has to return.
 */
#include "bench_game.h"

#include "game/game_setup.h"
#include "testing/shipped_play_through.h"

namespace bench_support {

headless::HeadlessOptions GameOptions(const std::filesystem::path& dataDir) {
    headless::HeadlessOptions options;
    options.dataDir = dataDir;
    options.clockStart = 63'900'000'000;
    options.assetRoots = {QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR};
    return options;
}

bool WriteShippedLevels(const std::filesystem::path& levelsDir, benchmark::State& state) {
    if (!testing_support::ShippedPlayThrough::WriteLevels(QT_DEFAULT_ASSETS_DIR, levelsDir)) {
        state.SkipWithError("the shipped levels could not be copied");
        return false;
    }
    return true;
}

bool StartGame(headless::HeadlessBackend& backend, const std::filesystem::path& levelsDir,
               benchmark::State& state) {
    // The game is installed before Start, because Start builds the main scene out of what was
    // installed.
    qt::InstallGame(levelsDir);
    if (!backend.Start()) {
        state.SkipWithError("the main scene did not build");
        return false;
    }
    return true;
}

}  // namespace bench_support
