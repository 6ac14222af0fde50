// One frame of play with four levels loaded: touch dispatch with its ray cast,
// every actor's tree, the player's car, the joined-road test, and the rest of
// the engine's frame (tweens, physics, interface, audio).

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "alloc_counter.h"
#include "backends/headless/headless_backend.h"
#include "game/actors/road.h"
#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/game_setup.h"
#include "game/ui/level_select.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "testing/temp_folder.h"

namespace {

// Level 1 is open all the way so that the car finishes it; level 2, the one
// played in the benchmark, is broken on line 2 so that the car stands there, and
// carries one of every board actor: stars, a board, a lift with its switch, the
// gate, the sign and a tutorial hint.
constexpr const char* kLevels[] = {
    R"({"lines": ["S1 S0 S0 S0 S1", "S0 S1 S0 S1 S0", "C0 C1 S0 C2 C3", "S0 S1 S0 S1 S0",
                  "S1 S0 S0 S0 S1"], "cars": [{"at": [0, 1]}]})",
    R"({"lines": ["P S0 S0 S0 S1", "S0 S1 S0 S1 S0", "C0 C1 S1 C2 C3", "S0 S1 S0 S1 S0",
                  "S1 S0 S0 S0 S1"], "cars": [{"at": [4, 1]}],
        "stars": [[2, 1], [3, 1], [1, 1]], "boards": [[1, 0]],
        "lifts": [{"at": [1, 3], "groupID": 1}], "switches": [{"at": [3, 0], "groupID": 1}],
        "gate": true, "sign": [0, 0],
        "tutorial": [{"gridX": 2, "gridY": 2, "conditionGridX": 2, "conditionGridY": 1}]})",
    R"({"lines": ["S1 S0 S0 S0 S1", "S0 S1 S0 S1 S0", "C0 C1 S0 C2 C3", "S0 S1 S0 S1 S0"]})",
    R"({"lines": ["S1 S0 S0 S0 S1", "S0 S1 S0 S1 S0", "C0 C1 S0 C2 C3", "S0 S1 S0 S1 S0"]})",
};

platform::Vector2 CellOnScreen(int column, int line) {
    const platform::Vector3 point = platform::Camera::main()->WorldToScreenPoint(
        {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.5f});
    return {point.x, point.y};
}

void BM_PlayFrameFourLevels(benchmark::State& state) {
    testing_support::TempFolder data;
    testing_support::TempFolder levels;
    for (int i = 0; i < 4; ++i) {
        std::ofstream(levels.path() / ("level0" + std::to_string(i + 1) + ".json")) << kLevels[i];
    }
    headless::HeadlessOptions options;
    options.dataDir = data.path();
    options.clockStart = 63'900'000'000;
    options.assetRoots = {QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR};
    headless::HeadlessBackend backend(options);
    qt::InstallGame(levels.path());
    if (!backend.Start()) {
        state.SkipWithError("the main scene did not build");
        return;
    }
    backend.Frame(30);
    qt::LevelSelect::EnterLevel(qt::PhotoSlot{});
    backend.Frame(300);  // loads levels 1 to 3, drives through level 1
    qt::GameApp::ChangeSceneState(qt::SingletonProvider<qt::NextLevelState>::Instance());
    backend.Frame(60);  // level 2 active, level 4 loaded
    const qt::GameScene& scene = qt::GameApp::GameScene();
    if (scene.m_Levels.size() != 4 || scene.m_ActiveLevel == nullptr ||
        scene.m_ActiveLevel->m_Props.size() != 3 || scene.m_ActiveLevel->m_Elevator.size() != 1 ||
        !scene.m_ActiveLevel->m_LevelGate || !scene.m_ActiveLevel->m_LevelTutorial) {
        state.SkipWithError("four levels with every board actor are not loaded");
        return;
    }

    // A tap every half second on a tile away from the cars turns it again and
    // again; the warm-up lets every pool and list reach its working size.
    const int line = qt::GameApp::GameScene().m_ActiveLevel->m_BeginLine;
    const platform::Vector2 tile = CellOnScreen(3, line + 3);
    platform::Transform* tapped = &qt::GameApp::GridSystem()
                                       .GetRoad({3.5f, 0.0f, static_cast<float>(line + 3) + 0.5f})
                                       ->transform();
    const auto tileYaw = [tapped] { return static_cast<double>(tapped->eulerAngles().y); };
    const double yawBefore = tileYaw();
    int frame = 0;
    const auto playFrame = [&] {
        if (frame % 15 == 0) {
            platform::InputFeed::MouseButton(0, frame % 30 == 0, tile);
        }
        backend.Frame();
        ++frame;
    };
    for (int i = 0; i < 20; ++i) {
        playFrame();
    }
    if (tileYaw() == yawBefore) {
        state.SkipWithError("the taps did not turn the tile");
        return;
    }
    for (int i = 0; i < 600; ++i) {
        playFrame();
    }
    {
        bench_support::AllocationCounter allocations(state);
        for (auto _ : state) {
            playFrame();
        }
    }
    auto* sceneState = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    if (sceneState == nullptr ||
        dynamic_cast<qt::PlayingState*>(sceneState->GetGameState()) == nullptr) {
        state.SkipWithError("play did not run to the end");
        return;
    }
    state.counters["levels"] =
        benchmark::Counter(static_cast<double>(qt::GameApp::GameScene().m_Levels.size()));
}
BENCHMARK(BM_PlayFrameFourLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
