// Where a person taps to play level 1, found the way the game itself places things: the
// game runs headless at the window's size, the interface lays out the level select
// screen, level 1 is entered and its camera settles; then the screen points of the first
// photograph and of the tiles that join level 1's road are printed, in window pixels
// (origin top left, as X pointer events count), as one line of JSON:
//
//   {"photo": [x, y] or null, "photo2": [x, y] or null, "bolts": [x, y] or null,
//    "taps": [[x, y], ...], "settle_frames": N}
//
// "photo" is null when the level select screen shows no photograph; "photo2" is level 2's
// photograph and "bolts" the bolt counter, where a finished level 1 shows on that screen.
//
//   qt_screen_points WIDTH HEIGHT

#include <array>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "backends/headless/headless_backend.h"
#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/game_setup.h"
#include "game/ui/level_select.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/json.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/rect_transform.h"
#include "runner/ui_commands.h"
#include "testing/shipped_play_through.h"
#include "testing/temp_folder.h"

namespace {

using platform::Json;

bool ReadSize(const char* text, int& value) {
    const std::string word(text);
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value > 0;
}

bool Playing() {
    const auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene != nullptr && dynamic_cast<qt::PlayingState*>(scene->GetGameState()) != nullptr;
}

void Tap(headless::HeadlessBackend& backend, platform::Vector2 at) {
    platform::InputFeed::MouseMove(at);
    platform::InputFeed::MouseButton(0, true, at);
    backend.Frame();
    platform::InputFeed::MouseButton(0, false, at);
    backend.Frame();
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc != 3 || !ReadSize(argv[1], width) || !ReadSize(argv[2], height)) {
        std::cerr << "usage: qt_screen_points WIDTH HEIGHT\n";
        return 2;
    }
    testing_support::TempFolder data;
    headless::HeadlessOptions options;
    options.dataDir = data.path();
    options.screenWidth = width;
    options.screenHeight = height;
    options.assetRoots = {QT_DEFAULT_ASSETS_DIR, QT_GENERATED_ASSETS_DIR};
    headless::HeadlessBackend backend(options);
    qt::InstallGame();
    if (!backend.Start()) {
        std::cerr << "qt_screen_points: the main scene could not be built\n";
        return 1;
    }
    // Pixels from the bottom, as the game counts them, to X's from the top.
    const auto window = [height](platform::Vector2 point) {
        return Json::array({point.x, static_cast<float>(height) - point.y});
    };

    backend.Frame(45);
    const auto shown = [&window](const char* name) -> Json {
        const std::optional<platform::Vector2> centre = runner::ShownCentre(name);
        return centre ? window(*centre) : Json(nullptr);
    };
    const Json photo2 = shown("Photo2");
    const Json bolts = shown("Bolts");
    Json photo = nullptr;
    if (const std::optional<platform::Vector2> centre = runner::ShownCentre("Photo1")) {
        photo = window(*centre);
        Tap(backend, *centre);
    } else {
        qt::PhotoSlot first;
        first.m_LevelIndex = 0;
        qt::LevelSelect::EnterLevel(first);
    }
    int waited = 0;
    for (; waited < 600 && !Playing(); ++waited) {
        backend.Frame();
    }
    if (!Playing()) {
        std::cerr << "qt_screen_points: level 1 did not start\n";
        return 1;
    }
    // The camera glides in as the level starts; the taps go where it comes to rest.
    constexpr int kSettleFrames = 45;
    backend.Frame(kSettleFrames);
    const platform::Camera* camera = platform::Camera::main();
    const qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
    if (camera == nullptr || level == nullptr) {
        std::cerr << "qt_screen_points: level 1 has no camera or no level\n";
        return 1;
    }
    Json taps = Json::array();
    for (const auto& [column, line] : testing_support::ShippedPlayThrough::Taps().front()) {
        const platform::Vector3 point =
            camera->WorldToScreenPoint({static_cast<float>(column) + 0.5f, 0.0f,
                                        static_cast<float>(level->m_BeginLine + line) + 0.5f});
        taps.push_back(window({point.x, point.y}));
    }
    const Json points = {{"photo", photo},
                         {"photo2", photo2},
                         {"bolts", bolts},
                         {"taps", taps},
                         {"settle_frames", waited + kSettleFrames}};
    std::cout << points.dump() << "\n";
    return 0;
}
