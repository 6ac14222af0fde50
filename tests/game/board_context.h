#pragma once

#include <gtest/gtest.h>

#include "game/app/context.h"
#include "game/app/game_event.h"
#include "game/input/gesture_recognizer.h"
#include "game/input/player_input.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"

namespace game_testing {

// The root's subsystems without the root: a grid, a running scene with no level, the
// attempt, pointer state and the board's event rules, installed for as long as it lives.
// Tests that need a few actors build them in a bare engine over it instead of starting
// the whole game; flow requests are only counted.
class BoardContext final : public qt::GameContext::Provider {
  public:
    BoardContext() {
        events.Init();
        qt::GameContext::Install(this);
    }
    ~BoardContext() override { qt::GameContext::Uninstall(this); }
    BoardContext(const BoardContext&) = delete;
    BoardContext& operator=(const BoardContext&) = delete;

    qt::GridSystem& GridSystem() override { return grid; }
    qt::GameScene& GameScene() override { return scene; }
    qt::LevelLoader& LevelLoader() override { return loader; }
    qt::PlayerInfo& PlayerInfo() override { return info; }
    qt::PlayerState& PlayerState() override { return attempt; }
    qt::PlayerInput& PlayerInput() override { return input; }
    qt::GestureRecognizer& GestureRecognizer() override { return gesture; }
    qt::PlayField* PlayField() override { return &scene; }
    platform::Camera* UICamera() override { return nullptr; }
    platform::GameObject* HudCanvas() override { return nullptr; }
    int Level() const override { return level; }
    void ProcessEvent(qt::EType type, const qt::EventPayload& payload) override {
        events.Process(type, payload);
    }
    void ShowLevelPanel() override { ++levelPanelRequests; }
    void EnterLevel(int number) override { level = number; }

    qt::GridSystem grid;
    qt::GameScene scene;
    qt::LevelLoader loader;
    qt::PlayerInfo info;
    qt::PlayerState attempt;
    qt::PlayerInput input;
    qt::GestureRecognizer gesture;
    qt::GameEvent events;
    int level = 1;
    int levelPanelRequests = 0;
};

}  // namespace game_testing
