/*
 * Sets up the engine without a window and steps it on demand. The constructor builds storage,
 * settings, engine and clock and installs them in process-wide slots such as SettingsStore and
 * LocalClock; Start then loads the first scene and Frame advances it. Because those slots outlive
 * the backend, the destructor clears its own objects out of them before the members are destroyed.
 */
#include "backends/headless/headless_backend.h"

#include "platform/ads/sample_video_service.h"

#include "platform/audio/audio_loaders.h"
#include "platform/audio/register_components.h"
#include "platform/core/application.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/register_components.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/file_storage.h"
#include "platform/prefs/local_clock.h"
#include "platform/prefs/settings_store.h"
#include "platform/render/register_components.h"
#include "platform/ui/register_components.h"

namespace headless {

void RegisterPlatformComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Get();
    platform::RegisterPhysicsComponents(registry);
    platform::RegisterRenderComponents(registry);
    platform::RegisterAudioComponents(registry);
    platform::RegisterUiComponents(registry);
    platform::RegisterAudioLoaders();
}

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {
    // The folder is written back to options_, so options() reports the one in use and a storage
    // factory receives it too.
    if (options_.dataDir.empty()) {
        options_.dataDir = platform::DefaultDataFolder();
    }
    platform::Application::SetPersistentDataPath(options_.dataDir.string());
    storage_ = options_.storage ? options_.storage(options_.dataDir)
                                : std::make_unique<platform::FileStorage>(options_.dataDir);
    settings_ = std::make_unique<platform::SettingsStore>(*storage_);
    settings_->Load();
    platform::SettingsStore::SetCurrent(settings_.get());

    engine_ = std::make_unique<platform::Engine>();
    platform::InputFeed::SetScreenSize(options_.screenWidth, options_.screenHeight);
    platform::InputFeed::SetSafeArea(0, 0, static_cast<float>(options_.screenWidth),
                                     static_cast<float>(options_.screenHeight));
    platform::InputFeed::SetTouchSupported(false);
    platform::Resources::SetRoots(options_.assetRoots);
    RegisterPlatformComponents();

    if (options_.clockStart) {
        clock_ = std::make_unique<platform::GameTimeClock>(
            *options_.clockStart, [] { return platform::Time::timeAsDouble(); });
    } else {
        clock_ = std::make_unique<platform::SystemLocalClock>();
    }
    platform::LocalClock::SetCurrent(clock_.get());
}

HeadlessBackend::~HeadlessBackend() {
    // The engine goes first, while the settings, clock and resources are still there for its
    // teardown.
    engine_.reset();
    platform::Resources::UnloadAll();
    platform::LocalClock::SetCurrent(nullptr);
    // Another backend may have installed its own store since; that one is left in place.
    if (platform::SettingsStore::Current() == settings_.get()) {
        platform::SettingsStore::SetCurrent(nullptr);
    }
}

bool HeadlessBackend::Start() {
    // A new run starts with the sample video as it comes after start-up.
    platform::SampleVideoService::Instance().Reset();
    return platform::SceneManager::LoadScene(0) != nullptr;
}

void HeadlessBackend::Frame(int count) {
    // At the default 1/30 s, a count of 60 steps two seconds of frame time, however long that
    // really takes; 0 or less does nothing.
    for (int i = 0; i < count; ++i) {
        engine_->Step(options_.fixedDeltaTime);
    }
}

}  // namespace headless
