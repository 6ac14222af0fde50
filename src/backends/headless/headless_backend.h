#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Engine;
class LocalClock;
class SettingsStore;
class Storage;
}  // namespace platform

namespace headless {

struct HeadlessOptions {
    // Where prefs.json lives; the user's data folder when empty.
    std::filesystem::path dataDir;
    // Seconds every frame lasts.
    float fixedDeltaTime = 1.0f / 30.0f;
    // The local clock at start-up, in seconds since 0001-01-01; after that it
    // runs with game time. The device's clock when unset.
    std::optional<std::int64_t> clockStart;
    // Searched in order for resources.
    std::vector<std::filesystem::path> assetRoots;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Makes the storage over the data folder that prefs.json is kept in; a plain
    // FileStorage when empty. The web keeps it in the browser's storage this way.
    std::function<std::unique_ptr<platform::Storage>(const std::filesystem::path& dataDir)> storage;
};

// The game's machine without window, GPU or sound card: the real frame loop
// with a fixed frame time, a settings store in the data folder and the local
// clock. Installs itself as the engine's device side for its lifetime.
class HeadlessBackend {
  public:
    explicit HeadlessBackend(HeadlessOptions options);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Loads the main scene (build index 0); false when it could not be built.
    bool Start();
    void Frame(int count = 1);

    platform::Engine& engine() { return *engine_; }
    platform::SettingsStore& settings() { return *settings_; }
    platform::LocalClock& clock() { return *clock_; }
    const HeadlessOptions& options() const { return options_; }

  private:
    HeadlessOptions options_;
    std::unique_ptr<platform::Storage> storage_;
    std::unique_ptr<platform::SettingsStore> settings_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::LocalClock> clock_;
};

// Registers every engine component type with the component registry.
void RegisterPlatformComponents();

}  // namespace headless
