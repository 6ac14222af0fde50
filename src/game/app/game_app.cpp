/*
 * Builds the game's subsystems, offers them to other code through a GameContext provider, and
 * turns engine callbacks into work on them. Awake creates the objects, Start reads the stored
 * progress and enters the first flow state, and Update then drives states, canvases and player
 * record in that order. Flow requests reach either the top-level machine owned here or a machine
 * nested inside one of its states. The static instance and the installed context are set together
 * in Awake and dropped together in OnDestroy.
 */
#include "game/app/game_app.h"

#include <cstdio>

#include "game/app/game_define.h"
#include "game/app/game_event.h"
#include "game/app/game_state.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/audio/audio_mgr.h"
#include "game/input/game_camera.h"
#include "game/input/gesture_recognizer.h"
#include "game/input/player_input.h"
#include "game/progress/player_info.h"
#include "game/progress/player_state.h"
#include "game/ui/canvas_manager.h"
#include "game/world/board/grid_system.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"
#include "platform/core/application.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace qt {

GameApp* GameApp::instance = nullptr;

// Reads the root's members on each call. It is installed before they are created, so a getter that
// returns a reference may be called only after Awake has made that subsystem.
class GameApp::RootContext final : public GameContext::Provider {
  public:
    explicit RootContext(GameApp& app) : m_App(app) {}

    qt::GridSystem& GridSystem() override { return *m_App.m_GridSystem; }
    qt::GameScene& GameScene() override { return *m_App.m_GameScene; }
    qt::LevelLoader& LevelLoader() override { return *m_App.m_LevelLoader; }
    qt::PlayerInfo& PlayerInfo() override { return *m_App.m_PlayerInfo; }
    qt::PlayerState& PlayerState() override { return *m_App.m_PlayerState; }
    qt::PlayerInput& PlayerInput() override { return *m_App.m_PlayerInput; }
    qt::GestureRecognizer& GestureRecognizer() override { return *m_App.m_GestureRecognizer; }
    qt::PlayField* PlayField() override { return m_App.m_GameScene.get(); }
    platform::Camera* UICamera() override { return m_App.uiCamera.get(); }
    platform::GameObject* HudCanvas() override {
        return m_App.m_CanvasMgr ? m_App.m_CanvasMgr->GetObject(CanvasManager::Type::HUD) : nullptr;
    }
    int Level() const override { return m_App.level; }
    void ProcessEvent(EType type, const EventPayload& payload) override {
        m_App.m_GameEvent->Process(type, payload);
    }
    void ShowLevelPanel() override {
        ChangeSceneState(SingletonProvider<LevelPanelState>::Instance());
    }
    // The number is stored first because ChangeState runs the scene state's entry inside the call,
    // and that entry can already read the level.
    void EnterLevel(int levelNumber) override {
        m_App.level = levelNumber;
        m_App.m_GameSM->ChangeState(SingletonProvider<SceneState>::Instance());
    }
    qt::CanvasManager* CanvasMgr() override { return m_App.m_CanvasMgr.get(); }
    // Looks from the outer state inwards. A null state fails both casts and gives Elsewhere; a
    // scene whose inner state is anything but PlayingState, or still null, gives InLevel.
    FlowPlace Place() const override {
        qt::GameState* state = m_App.m_GameSM->current();
        if (dynamic_cast<LevelSelectState*>(state) != nullptr) {
            return FlowPlace::LevelSelect;
        }
        auto* scene = dynamic_cast<SceneState*>(state);
        if (scene == nullptr) {
            return FlowPlace::Elsewhere;
        }
        return dynamic_cast<PlayingState*>(scene->GetGameState()) != nullptr ? FlowPlace::Playing
                                                                             : FlowPlace::InLevel;
    }
    void Request(FlowRequest request) override {
        switch (request) {
            case FlowRequest::LevelList:
                m_App.m_GameSM->ChangeState(SingletonProvider<LevelSelectState>::Instance());
                break;
            case FlowRequest::PlayAgain:
                ChangeSceneState(SingletonProvider<PlayingState>::Instance());
                break;
            case FlowRequest::NextLevel:
                ChangeSceneState(SingletonProvider<NextLevelState>::Instance());
                break;
            case FlowRequest::ResumePaging:
                // Entering the page state again runs its OnEnter, which resets the input and
                // forgets the last drag point.
                if (auto* select = dynamic_cast<LevelSelectState*>(m_App.m_GameSM->current())) {
                    select->m_StateMachine.ChangeState(
                        SingletonProvider<LevelSelectPageState>::Instance());
                }
                break;
            case FlowRequest::RestartPlaying:
                // PlayingState's single instance keeps its inner machine even when it is not
                // current, so without this check a stray request would start level updates outside
                // play.
                if (Place() == FlowPlace::Playing) {
                    SingletonProvider<PlayingState>::Instance().ChangeState(
                        SingletonProvider<LevelUpdateState>::Instance());
                }
                break;
        }
    }
    // Already true during the loading fade, before the inner page state has been entered.
    bool TakesLevelChoice() const override {
        return dynamic_cast<LevelSelectState*>(m_App.m_GameSM->current()) != nullptr;
    }

  private:
    GameApp& m_App;
};

// Defined here, where the types are complete, because the header only forward-declares what its
// unique_ptr members own.
GameApp::GameApp() = default;

GameApp::~GameApp() {
    // Covers a root whose OnDestroy returned early. m_Context is still alive here, since members
    // are destroyed after this body.
    GameContext::Uninstall(m_Context.get());
}

GameState* GameApp::GameState() {
    return instance->m_GameSM->current();
}

// Replaces only the state inside the scene; the top-level state stays. Needs a live instance, as
// GameState() dereferences it unchecked.
void GameApp::ChangeSceneState(qt::GameState& state) {
    if (auto* scene = dynamic_cast<SceneState*>(GameState())) {
        scene->ChangeState(state);
    }
}

void GameApp::Configure(const platform::ComponentSettings& settings) {
    uiCamera = settings.ComponentOf<platform::Camera>("uiCamera");
}

void GameApp::Awake() {
    // The instance and context come first so that the constructors below can reach the root. A
    // second root takes over the instance here, which is why OnDestroy compares before clearing
    // it.
    instance = this;
    m_Context = std::make_unique<RootContext>(*this);
    GameContext::Install(m_Context.get());
    AdapterScreen();
    m_GameSM = std::make_unique<qt::GameStateMachine>();
    m_GameEvent = std::make_unique<qt::GameEvent>();
    m_GameScene = std::make_unique<qt::GameScene>();
    m_CanvasMgr = std::make_unique<CanvasManager>();
    m_GridSystem = std::make_unique<qt::GridSystem>();
    m_LevelLoader = std::make_unique<qt::LevelLoader>();
    m_PlayerState = std::make_unique<qt::PlayerState>();
    m_PlayerInput = std::make_unique<qt::PlayerInput>();
    m_GestureRecognizer = std::make_unique<qt::GestureRecognizer>();
    if (platform::Camera* main = platform::Camera::main()) {
        m_GameCamera = main->gameObject().GetComponent<qt::GameCamera>();
    }
    m_PlayerInfo = std::make_unique<qt::PlayerInfo>();
    m_PlayerInfo->Init();
    platform::Application::set_targetFrameRate(30);
}

void GameApp::Start() {
    m_PlayerInfo->Load();
    m_ProgressRead = true;
    // Must precede the state change below: LevelSelectState's entry shows the loading canvas at
    // once.
    m_CanvasMgr->Init();
    m_GameEvent->Init();
    m_GameSM->ChangeState(SingletonProvider<LevelSelectState>::Instance());
    if (AudioMgr::Instance != nullptr) {
        AudioMgr::Instance->PlayBGM();
        AudioMgr::Instance->SetBGMVolume(GameDefine::BGMVoluem);
    }
}

void GameApp::Update() {
    // States run first, so a canvas fade they start is already seen by the canvas manager's update
    // in the same frame.
    m_GameSM->Update();
    m_CanvasMgr->Update();
    m_PlayerInfo->Update();
}

void GameApp::OnDestroy() {
    // A root that has been replaced must not tear down its successor's states and instance.
    if (instance != this) {
        return;
    }
    // The flow states outlive the root; a root made later (a new run in the same
    // process) starts their machines from nothing.
    NestedState::ForgetAllInnerStates();
    GameContext::Uninstall(m_Context.get());
    instance = nullptr;
}

void GameApp::OnApplicationPause(bool paused) {
    if (!m_PlayerInfo) {
        return;
    }
    if (!paused) {
        m_PlayerInfo->Load();
        m_ProgressRead = true;
    } else if (m_ProgressRead) {
        m_PlayerInfo->Save();
    }
}

void GameApp::OnApplicationQuit() {
    // Quitting before Start has read the progress leaves the stored file untouched.
    if (m_PlayerInfo && m_ProgressRead) {
        m_PlayerInfo->Save();
    }
}

// Viewports are fractions of the screen: a 1000 x 2000 screen with a safe area at (0, 100) of 1000
// x 1800 gives (0, 0.05, 1, 0.9).
void GameApp::AdapterScreen() {
    const platform::Rect safe = platform::Screen::safeArea();
    const auto width = static_cast<float>(platform::Screen::width());
    const auto height = static_cast<float>(platform::Screen::height());
    // A screen without size (no window yet) keeps the whole viewport.
    const platform::Rect viewport = width > 0 && height > 0
                                        ? platform::Rect(safe.x / width, safe.y / height,
                                                         safe.width / width, safe.height / height)
                                        : platform::Rect(0, 0, 1, 1);
    char line[128];
    std::snprintf(line, sizeof line, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", viewport.x,
                  viewport.y, viewport.width, viewport.height);
    platform::Log::Info(line);
    if (platform::Camera* main = platform::Camera::main()) {
        main->set_rect(viewport);
    }
    if (platform::Camera* ui = uiCamera.get()) {
        ui->set_rect(viewport);
    }
}

}  // namespace qt
