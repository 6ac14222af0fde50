#pragma once

#include <memory>

#include "game/app/context.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
}

namespace qt {

class CanvasManager;
class GameCamera;
class GameEvent;
class GameLevel;
class GameScene;
class GameState;
class GameStateMachine;
class GestureRecognizer;
class GridSystem;
class LevelLoader;
class PlayerInfo;
class PlayerInput;
class PlayerState;

// The root of the game, a component of the main scene. It makes every
// long-lived subsystem once, hands them out through its static accessors, and
// each frame drives the flow states, the canvas fades and the bolt timer.
class GameApp final : public platform::Component {
  public:
    GameApp();
    ~GameApp() override;

    // The one root; set when it is created.
    static GameApp* instance;
    static bool HasInstance() { return instance != nullptr; }

    static qt::GameScene& GameScene() { return *instance->m_GameScene; }
    static qt::GameStateMachine& GameStateMachine() { return *instance->m_GameSM; }
    // The top-level machine's current state; null before the first change.
    static qt::GameState* GameState();
    static qt::GameEvent& GameEvent() { return *instance->m_GameEvent; }
    static qt::CanvasManager& CanvasMgr() { return *instance->m_CanvasMgr; }
    static qt::GridSystem& GridSystem() { return *instance->m_GridSystem; }
    static qt::LevelLoader& LevelLoader() { return *instance->m_LevelLoader; }
    static qt::PlayerInfo& PlayerInfo() { return *instance->m_PlayerInfo; }
    static qt::PlayerState& PlayerState() { return *instance->m_PlayerState; }
    static qt::PlayerInput& PlayerInput() { return *instance->m_PlayerInput; }
    static qt::GestureRecognizer& GestureRecognizer() { return *instance->m_GestureRecognizer; }
    static qt::GameCamera* GameCamera() { return instance->m_GameCamera.get(); }
    static platform::Camera* UICamera() { return instance->uiCamera.get(); }

    // Changes the state inside the scene state; ignored anywhere else.
    static void ChangeSceneState(qt::GameState& state);

    // The root updates before every other component.
    int ExecutionOrder() const override { return -1000; }

    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    platform::Ref<platform::Camera> uiCamera;
    int level = 1;

  protected:
    // Fits the cameras' viewports to the device's safe area.
    void AdapterScreen();

  private:
    // What the root offers to the folders below it, installed while it lives.
    class RootContext;

    std::unique_ptr<RootContext> m_Context;
    std::unique_ptr<qt::GameScene> m_GameScene;
    std::unique_ptr<qt::GameStateMachine> m_GameSM;
    std::unique_ptr<qt::GameEvent> m_GameEvent;
    std::unique_ptr<qt::CanvasManager> m_CanvasMgr;
    std::unique_ptr<qt::GridSystem> m_GridSystem;
    std::unique_ptr<qt::LevelLoader> m_LevelLoader;
    std::unique_ptr<qt::PlayerInfo> m_PlayerInfo;
    std::unique_ptr<qt::PlayerState> m_PlayerState;
    std::unique_ptr<qt::PlayerInput> m_PlayerInput;
    std::unique_ptr<qt::GestureRecognizer> m_GestureRecognizer;
    platform::Ref<qt::GameCamera> m_GameCamera;
    // The stored progress has been read. Until then the records in memory are
    // the fresh ones, and storing them would overwrite the player's file.
    bool m_ProgressRead = false;
};

}  // namespace qt
