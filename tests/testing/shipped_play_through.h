#pragma once

// Plays the three shipped levels through on a running game, as a player would: enter level 1
// from the level select screen, tap the tiles that join its road, wait for the level-complete
// panel, press next, and so on up to level 3's panel. Every frame runs through the caller's
// `runFrame`, which may time or count it, and is told what kind of frame it was.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/app/game_app.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/ui/level_select.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace testing_support {

// What a frame of the play-through did besides playing.
struct PlayFrameKind {
    // One of the frames from the game's start until the level select screen has faded in
    // (the root reads progress and makes the canvases, the first fade of the level select
    // screen gathers its graphics).
    bool startsUp = false;
    // The level loader started or finished a level (making its record, assembling its
    // actors), the engine built a level scene, or the running scene made the player's car
    // for the first active level.
    bool buildsLevel = false;
    // The level ended: its record and the unlocked next level were stored.
    bool savesProgress = false;

    bool steady() const { return !startsUp && !buildsLevel && !savesProgress; }
};

class ShippedPlayThrough {
  public:
    // Runs one frame of the game.
    using RunFrame = std::function<void(const PlayFrameKind&)>;

    // The taps that finish each shipped level, in level-local cells (column, line), in order.
    static const std::vector<std::vector<std::pair<int, int>>>& Taps() {
        static const std::vector<std::vector<std::pair<int, int>>> taps = {
            {{2, 3}, {2, 1}},
            {{2, 2}, {2, 1}},
            {{2, 2}, {1, 2}, {1, 3}, {2, 1}},
        };
        return taps;
    }

    // Fills `levelsDir` for InstallGame: the shipped levels 1 to 3 from `assetsDir`, and after
    // them a straight road for level 3's car to drive out on, so that level 3 can end.
    static bool WriteLevels(const std::filesystem::path& assetsDir,
                            const std::filesystem::path& levelsDir) {
        std::error_code error;
        for (const char* name : {"level01.json", "level02.json", "level03.json"}) {
            std::filesystem::copy_file(assetsDir / "Levels" / name, levelsDir / name,
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error) {
                return false;
            }
        }
        std::ofstream wayOut(levelsDir / "level04.json");
        wayOut << R"({"lines": [". . S0 . .", ". . S0 . .", ". . S0 . .", ". . S0 . .",)"
                  R"( ". . S0 . ."]})";
        return static_cast<bool>(wayOut);
    }

    explicit ShippedPlayThrough(std::function<void()> frame) : frame_(std::move(frame)) {}

    // Plays levels 1 to 3; false, with `failure` saying where, if the game did not follow.
    // Frames with a level build or a save are reported through `kinds` as they pass.
    bool Play(const RunFrame& observe, std::string& failure) {
        observe_ = &observe;
        startingUp_ = true;
        Frames(30);
        startingUp_ = false;
        qt::PhotoSlot first;
        first.m_LevelIndex = 0;
        if (qt::LevelSelect::EnterLevel(first) != qt::LevelSelect::EnterResult::Entered) {
            failure = "level 1 could not be entered";
            return false;
        }
        const int levels = static_cast<int>(Taps().size());
        for (int level = 1; level <= levels; ++level) {
            if (!WaitFor([level] { return Playing() && ActiveLevel() == level; }, 600)) {
                failure = "level " + std::to_string(level) + " did not start";
                return false;
            }
            Frames(15);
            const int beginLine = qt::GameApp::GameScene().m_ActiveLevel->m_BeginLine;
            for (const auto& [column, line] : Taps()[static_cast<std::size_t>(level - 1)]) {
                Tap(column, beginLine + line);
                Frames(3);
            }
            if (!WaitFor(PanelShows, 900)) {
                failure = "level " + std::to_string(level) + " did not end";
                return false;
            }
            Frames(30);
            if (level < levels) {
                // What the panel's next-level button does.
                qt::GameApp::ChangeSceneState(
                    qt::SingletonProvider<qt::NextLevelState>::Instance());
            }
        }
        return true;
    }

    int frames() const { return frames_; }

  private:
    static qt::GameState* InnerState() {
        auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
        return scene != nullptr ? scene->GetGameState() : nullptr;
    }
    static bool Playing() { return dynamic_cast<qt::PlayingState*>(InnerState()) != nullptr; }
    static bool PanelShows() { return dynamic_cast<qt::LevelPanelState*>(InnerState()) != nullptr; }
    static int ActiveLevel() {
        const qt::GameLevel* active = qt::GameApp::GameScene().m_ActiveLevel;
        return active != nullptr ? active->m_LevelIndex : 0;
    }

    void Frame() {
        const qt::LevelLoader& loader = qt::GameApp::LevelLoader();
        const qt::GameLevel* loadingBefore = loader.m_LoadingLevel.get();
        const std::size_t levelsBefore = qt::GameApp::GameScene().m_Levels.size();
        const int scenesBefore = platform::SceneManager::sceneCount();
        const bool panelBefore = PanelShows();
        const bool hadCar = static_cast<bool>(qt::GameApp::GameScene().m_Player);
        frame_();
        ++frames_;
        PlayFrameKind kind;
        kind.startsUp = startingUp_;
        kind.buildsLevel = loader.m_LoadingLevel.get() != loadingBefore ||
                           qt::GameApp::GameScene().m_Levels.size() > levelsBefore ||
                           platform::SceneManager::sceneCount() > scenesBefore ||
                           (!hadCar && qt::GameApp::GameScene().m_Player);
        kind.savesProgress = !panelBefore && PanelShows();
        (*observe_)(kind);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    template <class Condition>
    bool WaitFor(Condition condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }
    // The pointer goes down on the cell's centre for one frame and comes up in the next.
    void Tap(int column, int line) {
        const platform::Vector3 point = platform::Camera::main()->WorldToScreenPoint(
            {static_cast<float>(column) + 0.5f, 0.0f, static_cast<float>(line) + 0.5f});
        const platform::Vector2 screen(point.x, point.y);
        platform::InputFeed::MouseMove(screen);
        platform::InputFeed::MouseButton(0, true, screen);
        Frame();
        platform::InputFeed::MouseButton(0, false, screen);
        Frame();
    }

    std::function<void()> frame_;
    const RunFrame* observe_ = nullptr;
    bool startingUp_ = false;
    int frames_ = 0;
};

}  // namespace testing_support
