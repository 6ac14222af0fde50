/*
 * Runs a play of the game as states nested inside SceneState: loading, playing, the level panel
 * and the move to the next level. LoadingState waits for the loader behind the loading canvas and
 * then hands over to PlayingState, whose own inner machine updates input and board through
 * LevelUpdateState. NextLevelState glides the camera past the finished level, advances GameApp's
 * level number and returns to PlayingState without a loading screen, which works because levels
 * are queued ahead. Owners park their inner machine in IdleState on exit, so leaving SceneState
 * also runs the exit of whatever was active inside it.
 */
#include "game/app/scene_states.h"

#include <string>

#include "game/app/game_app.h"
#include "game/app/game_define.h"
#include "game/app/level_select_states.h"
#include "game/app/singleton_provider.h"
#include "game/audio/audio_mgr.h"
#include "game/input/game_camera.h"
#include "game/input/gesture_recognizer.h"
#include "game/input/player_input.h"
#include "game/progress/player_state.h"
#include "game/render/faders.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/hud.h"
#include "game/world/env_spawner.h"
#include "game/world/game_scene.h"
#include "game/world/level_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace qt {

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kCameraGlideSeconds = 1.0f;

// A level whose file is missing or broken loads as an empty board, with no road
// to drive and no way on: the player goes back to the level list instead.
// True when it did so.
bool LeaveUnplayableLevel(const GameLevel* level, int levelNumber) {
    // A null level is not treated as unplayable here.
    if (level == nullptr || level->IsPlayable()) {
        return false;
    }
    platform::Log::Error("Level " + std::to_string(levelNumber) +
                         " could not be loaded: back to the level list");
    // This runs SceneState::OnExit before it returns, so the board is gone and the calling state
    // has already been exited; a caller that gets true must return at once.
    GameApp::GameStateMachine().ChangeState(SingletonProvider<LevelSelectState>::Instance());
    return true;
}

void SetBackgroundMusicVolume(float volume) {
    if (AudioMgr::Instance != nullptr) {
        AudioMgr::Instance->SetBGMVolume(volume);
    }
}

}  // namespace

void SceneState::OnEnter() {
    m_StateMachine.ChangeState(SingletonProvider<LoadingState>::Instance());
    if (qt::GameCamera* camera = GameApp::GameCamera()) {
        camera->Init();
    }
    SetBackgroundMusicVolume(GameDefine::PlayingBGMVolume);
}

void SceneState::OnUpdate() {
    m_StateMachine.Update();
}

void SceneState::OnExit() {
    // The world goes first, so the inner state's exit runs after it is gone. The
    // levels still to come belonged to this play: a later entry loads its own.
    GameApp::GameScene().Destory();
    GameApp::LevelLoader().Clear();
    m_StateMachine.ChangeState(SingletonProvider<IdleState>::Instance());
    SetBackgroundMusicVolume(GameDefine::BGMVoluem);
    if (EnvSpawner::Instance != nullptr) {
        EnvSpawner::Instance->OnLevelEnd();
    }
}

void LoadingState::OnEnter() {
    m_LevelLoader = &GameApp::LevelLoader();
    m_PlayerInfo = &GameApp::PlayerInfo();
    // Works during entry because the machine makes SceneState current before running its OnEnter,
    // which is what starts this state.
    m_SceneState = dynamic_cast<SceneState*>(GameApp::GameState());
    const int level = GameApp::instance->level;
    // Queues the chosen level and the two after it: starting at 4 asks for 4, 5 and 6.
    // NextLevelState later adds one per advance to keep that lead.
    m_LevelLoader->AddLoad(level);
    m_LevelLoader->AddLoad(level + 1);
    m_LevelLoader->AddLoad(level + 2);
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::Loading, true, true,
                                   [this] { OnFadeinComplete(); });
    m_FadeIn = false;
}

void LoadingState::OnUpdate() {
    // No scene load starts before the loading canvas covers the screen.
    if (!m_FadeIn) {
        return;
    }
    m_LevelLoader->Update();
    if (!m_LevelLoader->m_Finished) {
        return;
    }
    const int level = GameApp::instance->level;
    if (LeaveUnplayableLevel(GameApp::GameScene().GetLevel(level), level)) {
        return;
    }
    // The board's level info is brought up to date before PlayingState starts updating the scene.
    GameApp::GameScene().UpdateLevelInfo();
    if (EnvSpawner::Instance != nullptr) {
        EnvSpawner::Instance->OnLevelStart();
    }
    if (m_SceneState != nullptr) {
        m_SceneState->ChangeState(SingletonProvider<PlayingState>::Instance());
    }
}

void LoadingState::OnExit() {
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::Loading, false, true);
}

void PlayingState::OnEnter() {
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::HUD, true, true);
    // Both values belong to one attempt. Lowering the crash flag also lets the next crash be shown
    // again.
    GameApp::PlayerState().m_Crash = false;
    GameApp::PlayerState().m_Star = 0;
    m_StateMachine.ChangeState(SingletonProvider<LevelUpdateState>::Instance());
}

void PlayingState::OnUpdate() {
    // Keeps the queued levels loading during play, so the next one can be there when this one
    // ends.
    GameApp::LevelLoader().Update();
    m_StateMachine.Update();
}

void PlayingState::OnExit() {
    m_StateMachine.ChangeState(SingletonProvider<IdleState>::Instance());
    // A shop left open would come back over the next level, its close button a restart.
    if (HUD* hud = HUD::Current()) {
        hud->CloseShop();
    }
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::HUD, false, true);
    if (AudioMgr::Instance != nullptr) {
        AudioMgr::Instance->StopAllSound();
    }
}

void LevelUpdateState::OnEnter() {
    GameApp::PlayerInput().Reset();
    GameApp::GestureRecognizer().Reset();
}

void LevelUpdateState::OnUpdate() {
    // Input and gestures are updated ahead of the board, so what the board reads from them is this
    // frame's.
    GameApp::PlayerInput().Update();
    GameApp::GestureRecognizer().Update();
    GameApp::GameScene().Update();
}

void LevelPanelState::OnEnter() {
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::LevelPanel, true, true);
    GaussianBlurFader::Fade(true, kFadeSeconds);
}

void LevelPanelState::OnExit() {
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::LevelPanel, false, true);
    GaussianBlurFader::Fade(false, kFadeSeconds);
}

void NextLevelState::OnEnter() {
    // Nothing follows the last level: there is no level to glide to, and the way on is the
    // level list, as the panel's list button would take.
    if (GameApp::instance->level >= GameDefine::LevelNum) {
        platform::Log::Info("No level after level " + std::to_string(GameApp::instance->level) +
                            ": back to the level list");
        GameApp::GameStateMachine().ChangeState(SingletonProvider<LevelSelectState>::Instance());
        return;
    }
    const int next = GameApp::instance->level + 1;
    // Checked before the glide starts, while the level number and the loaded levels are still
    // unchanged.
    if (LeaveUnplayableLevel(GameApp::GameScene().GetLevel(next), next)) {
        return;
    }
    const GameLevel* active = GameApp::GameScene().m_ActiveLevel;
    const int length = active != nullptr ? active->m_EndLine + 1 - active->m_BeginLine : 0;
    // The state object is reused, so the finished tween of an earlier advance must not be taken
    // for this one in OnUpdate.
    m_Tweener = platform::Tween();
    if (qt::GameCamera* camera = GameApp::GameCamera()) {
        platform::Transform& pose = camera->transform();
        m_Tweener = platform::Tweens::MoveZ(pose, pose.position().z + static_cast<float>(length),
                                            kCameraGlideSeconds)
                        .SetSnapping(false);
    }
}

void NextLevelState::OnUpdate() {
    if (m_Tweener.empty() || m_Tweener.IsPlaying()) {
        return;
    }
    GameApp& app = *GameApp::instance;
    // Uses the old number, so the level just finished stays and the one before it goes. Advancing
    // from 4 to 5 unloads 3, then queues 7 below, as 5 and 6 were asked for earlier.
    GameApp::GameScene().RemoveAndUnloadLevel(app.level - 1);
    app.level += 1;
    GameApp::PlayerState().Clear();
    GameApp::LevelLoader().AddLoad(app.level + 2);
    GameApp::GameScene().UpdateLevelInfo();
    // Read only after UpdateLevelInfo has run with the new level number; the surroundings are then
    // placed by this level's first line.
    const GameLevel* active = GameApp::GameScene().m_ActiveLevel;
    if (EnvSpawner::Instance != nullptr && active != nullptr) {
        EnvSpawner::Instance->OnNextLevel(static_cast<float>(active->m_BeginLine));
    }
    if (auto* scene = dynamic_cast<SceneState*>(GameApp::GameState())) {
        scene->ChangeState(SingletonProvider<PlayingState>::Instance());
    }
}

}  // namespace qt
