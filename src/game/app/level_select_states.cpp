/*
 * Runs the level list. Entry shows the loading canvas, whose callback swaps it for the level
 * select canvas, whose callback in turn puts the inner machine into the page state. From then on
 * each update passes through that machine to the page state, which turns horizontal drags into
 * page movement.
 */
#include "game/app/level_select_states.h"

#include "game/app/game_app.h"
#include "game/app/singleton_provider.h"
#include "game/input/game_camera.h"
#include "game/input/player_input.h"
#include "game/render/faders.h"
#include "game/ui/canvas_manager.h"
#include "game/ui/level_select.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace qt {

namespace {
constexpr float kFilmGrainIntensity = 0.25f;
constexpr float kFadeSeconds = 0.3f;
}  // namespace

void LevelSelectState::OnEnter() {
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::Loading, true, true,
                                   [this] { OnLoadingFadeIn(); });
}

void LevelSelectState::OnLoadingFadeIn() {
    CanvasManager& canvases = GameApp::CanvasMgr();
    canvases.SetActive(CanvasManager::Type::Loading, false, true);
    canvases.SetActive(CanvasManager::Type::LevelSelect, true, true,
                       [this] { OnFadeinComplete(); });
    if (qt::GameCamera* camera = GameApp::GameCamera()) {
        camera->transform().set_position({0, 0, 0});
        camera->transform().set_eulerAngles({0, 0, 0});
    }
    FilmGrainFader::Fade(true, kFadeSeconds, kFilmGrainIntensity);
}

void LevelSelectState::OnFadeinComplete() {
    m_StateMachine.ChangeState(SingletonProvider<LevelSelectPageState>::Instance());
}

void LevelSelectState::OnUpdate() {
    m_StateMachine.Update();
}

void LevelSelectState::OnExit() {
    // Parking in IdleState takes the page state out of the machine; otherwise the next visit would
    // update it during the fades, before OnFadeinComplete.
    m_StateMachine.ChangeState(SingletonProvider<IdleState>::Instance());
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::LevelSelect, false, true);
    FilmGrainFader::Fade(false, kFadeSeconds, kFilmGrainIntensity);
}

void LevelSelectPageState::OnEnter() {
    GameApp::PlayerInput().Reset();
    // A negative value means no drag is under way.
    m_LastPoint = -1.0f;
}

void LevelSelectPageState::OnUpdate() {
    // Looked up on first use and again whenever the reference has become empty.
    if (!m_LevelSelect) {
        if (platform::GameObject* canvas =
                GameApp::CanvasMgr().GetObject(CanvasManager::Type::LevelSelect)) {
            m_LevelSelect = canvas->GetComponentInChildren<LevelSelect>(true);
        }
    }
    LevelSelect* screen = m_LevelSelect.get();
    if (screen == nullptr || !screen->gameObject().activeInHierarchy() || !screen->pageTurner) {
        return;
    }
    PlayerInput& input = GameApp::PlayerInput();
    input.Update();
    PageTurner& turner = *screen->pageTurner;
    if (input.m_State == PlayerInput::StateType::Pressed) {
        // A drag starts from the press point, so movement within the first frame counts: pressed
        // at 300 and now at 320 sends 20, and moving on to 350 sends 30.
        if (m_LastPoint < 0) {
            m_LastPoint = input.m_PressedPoint.x;
        }
        const float x = platform::Mathf::Clamp(input.m_MovePoint.x, 0.0f,
                                               static_cast<float>(platform::Screen::width()));
        turner.OnMoving(x - m_LastPoint);
        m_LastPoint = x;
    } else if (m_LastPoint > 0.001f) {
        m_LastPoint = -1.0f;
        turner.OnStop();
    }
    // Also runs in frames without a press, after OnStop has ended the drag.
    turner.Update();
}

}  // namespace qt
