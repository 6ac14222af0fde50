#include "checker/check_game.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/behaviour/bb_value.h"
#include "game/game_setup.h"
#include "game/progress/player_state.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/level_file.h"
#include "platform/core/engine.h"
#include "platform/core/resource_prefetch.h"
#include "runner/script_runner.h"

namespace checker {

namespace {

// 2026-12-22 00:00:00: a fixed clock, so that every check runs the same.
constexpr std::int64_t kClock = 63'900'000'000;

// The road after the level: every level is left in its middle column into the next
// level's start, so the check plays the level as the first of two, the second only a
// straight road with its start marker.
constexpr const char* kLeadOut = R"({"lines": ["P . S0 . P", "P . S0 . P"]})";

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream stream(file, std::ios::binary);
    stream << text;
}

// The level file's bytes; a file that cannot be read gives what the game reads of it:
// nothing, an empty board.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

int FramesFor(float seconds, float frameSeconds) {
    return static_cast<int>(std::ceil(seconds / frameSeconds));
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("quarterturn-check-" + std::to_string(seed()));
        if (std::filesystem::create_directory(path_)) {
            break;
        }
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CheckGame::CheckGame(const std::filesystem::path& levelFile, const CheckOptions& options,
                     float frameSeconds, int screenWidth, int screenHeight) {
    WriteText(levels.path() / "level01.json", ReadText(levelFile));
    WriteText(levels.path() / "level02.json", kLeadOut);
    headless::HeadlessOptions headlessOptions;
    headlessOptions.dataDir = data.path();
    headlessOptions.clockStart = kClock;
    headlessOptions.assetRoots = options.assetRoots;
    headlessOptions.fixedDeltaTime = frameSeconds;
    headlessOptions.screenWidth = screenWidth;
    headlessOptions.screenHeight = screenHeight;
    backend = std::make_unique<headless::HeadlessBackend>(headlessOptions);
    // The level select screen reads its photographs ahead, one a frame: most of a check's
    // time, spent on pictures a game without a screen never shows. Play does not see them.
    backend->engine().System<platform::ResourcePrefetch>().set_enabled(false);
    qt::InstallGame(levels.path());
}

bool RunCommands(headless::HeadlessBackend& backend, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    return runner::RunScript(backend, in, out, err, runner::ScriptHooks{nullptr, false}) == 0;
}

std::string EnterScript(float frameSeconds) {
    // The level's cars drive from the moment it is shown: the plan starts with them.
    return "frames " + std::to_string(FramesFor(1.0f, frameSeconds)) +
           "\nenter 1\nwait-car stands " + std::to_string(qt::LevelFile::kJoinColumn) + " 0\n";
}

bool EnterLevel(headless::HeadlessBackend& backend) {
    return backend.Start() && RunCommands(backend, EnterScript(backend.options().fixedDeltaTime));
}

void RestartLevel(headless::HeadlessBackend& backend) {
    // The release of a tap that ended the attempt before is still queued: it is applied
    // first, or it would swallow the next attempt's first tap. A tile still turning from
    // the attempt before would carry its turn into this one.
    backend.Frame(2);
    for (int i = 0; i < 120; ++i) {
        bool busy = false;
        if (qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel) {
            for (const auto& road : level->m_Roads) {
                busy = busy || (road && road->GetBBValue<qt::BBValue_Bool>(qt::BBKey::Busy).value);
            }
        }
        if (!busy) {
            break;
        }
        backend.Frame();
    }
    qt::GameApp::GameScene().Restart();
    qt::GameApp::ChangeSceneState(qt::SingletonProvider<qt::PlayingState>::Instance());
    // The cars are back at their starts, but the tiles they stood on count them until
    // the physics has run once: a tap at once would be refused there, as no fresh game
    // would refuse it.
    backend.Frame();
}

bool LevelEnded() {
    auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene != nullptr && dynamic_cast<qt::LevelPanelState*>(scene->GetGameState()) != nullptr;
}

int RunStars() {
    return qt::GameApp::PlayerState().m_Star;
}

}  // namespace checker
