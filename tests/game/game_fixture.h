#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "backends/headless/headless_backend.h"
#include "game/app/game_app.h"
#include "game/game_setup.h"
#include "platform/core/time.h"
#include "platform/prefs/local_clock.h"
#include "testing/temp_folder.h"

namespace game_testing {

// 2026-12-22 00:00:00 on the local clock.
inline constexpr std::int64_t kClockStart = 63'900'000'000;

inline std::vector<std::filesystem::path> TestAssetRoots() {
    std::vector<std::filesystem::path> roots;
    const char* assets = std::getenv("QT_ASSETS_DIR");
    roots.emplace_back(assets ? assets : QT_DEFAULT_ASSETS_DIR);
    if (const char* generated = std::getenv("QT_GENERATED_ASSETS_DIR")) {
        roots.emplace_back(generated);
    }
    return roots;
}

// The whole game on the headless backend, over a fresh data folder and a
// manual local clock, started and run until the root's first frame is done.
class GameTest : public ::testing::Test {
  protected:
    static constexpr float kFrameTime = 1.0f / 30.0f;

    void SetUp() override { StartGame(); }

    // (Re)starts the game over the same data folder.
    void StartGame() {
        backend_.reset();
        headless::HeadlessOptions options;
        options.dataDir = data_.path();
        options.assetRoots = TestAssetRoots();
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        backend_ = std::make_unique<headless::HeadlessBackend>(options);
        platform::LocalClock::SetCurrent(&clock);
        qt::InstallGame(levelsDir);
        ASSERT_TRUE(backend_->Start());
        Frame();
    }
    void TearDown() override {
        backend_.reset();
        platform::LocalClock::SetCurrent(nullptr);
    }

    void Frame(int count = 1) { backend_->Frame(count); }
    // Frames until `seconds` more game time has passed.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / kFrameTime + 0.999f)); }

    headless::HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& dataFolder() const { return data_.path(); }

    // Where StartGame reads the level files; the shipped ones when empty.
    std::filesystem::path levelsDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    platform::ManualClock clock{kClockStart};

  private:
    testing_support::TempFolder data_;
    std::unique_ptr<headless::HeadlessBackend> backend_;
};

}  // namespace game_testing
