/*
 * Brings up the level list and lets a finger drag its pages. Entry is a chain of fade callbacks:
 * the loading canvas covers the screen, OnLoadingFadeIn swaps it for the level select canvas, and
 * OnFadeinComplete starts LevelSelectPageState, so pages can't be dragged before the screen has
 * faded in. From then on LevelSelectState::OnUpdate drives the page state, which turns pointer
 * movement into calls on the screen's PageTurner.
 */
#include "game/app/level_select_states.h"

#include <cmath>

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
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace qt {

namespace {
constexpr float kFilmGrainIntensity = 0.25f;
constexpr float kFadeSeconds = 0.3f;

// Screen pixels per unit of the screen's canvas (its scale factor).
float CanvasPixelsPerUnit(const LevelSelect& screen) {
    platform::Canvas* canvas = screen.gameObject().GetComponentInParent<platform::Canvas>();
    if (canvas != nullptr) {
        canvas = canvas->rootCanvas();
    }
    const float factor = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // Callers divide by this, so a zero or negative scale factor becomes 1.
    return factor > 0.0f ? factor : 1.0f;
}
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
    // Parking the machine in IdleState keeps the page state from being current at the next entry,
    // before the screen has faded in again.
    m_StateMachine.ChangeState(SingletonProvider<IdleState>::Instance());
    GameApp::CanvasMgr().SetActive(CanvasManager::Type::LevelSelect, false, true);
    FilmGrainFader::Fade(false, kFadeSeconds, kFilmGrainIntensity);
}

void LevelSelectPageState::OnEnter() {
    GameApp::PlayerInput().Reset();
    // The state object outlives a visit, so a drag cut short by leaving must be wiped here.
    m_LastPoint = -1.0f;
    m_Dragging = false;
}

void LevelSelectPageState::OnUpdate() {
    // Looked up once and kept; the search repeats only while the reference is empty. Passing true
    // includes inactive objects.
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
    // The pages are laid out in canvas units: the finger's pixels are turned into them,
    // so the pages follow the finger on every screen.
    const float pixelsPerUnit = CanvasPixelsPerUnit(*screen);
    if (input.m_State == PlayerInput::StateType::Pressed) {
        if (m_LastPoint < 0) {
            m_LastPoint = input.m_PressedPoint.x;
            m_Dragging = false;
        }
        const float x = platform::Mathf::Clamp(input.m_MovePoint.x, 0.0f,
                                               static_cast<float>(platform::Screen::width()));
        // A finger always moves a little: the pages move only once it has gone further
        // than the interface's drag threshold, so a tap on a photograph stays a tap.
        const float threshold =
            static_cast<float>(platform::EventSystem::current().pixelDragThreshold()) *
            pixelsPerUnit;
        // Measured from where the press began, not from the last frame, so a slow drag still gets
        // there. With a threshold of 10 and a scale factor of 2, a press at x = 100 starts
        // dragging at 120 or 80.
        if (!m_Dragging && std::abs(x - input.m_PressedPoint.x) >= threshold) {
            m_Dragging = true;
        }
        if (m_Dragging) {
            // m_LastPoint still holds the press position on the first call, so the distance
            // covered below the threshold is not lost: from 100 to 124 at scale 2 moves the pages
            // 12 units, and later frames add only their own step.
            turner.OnMoving((x - m_LastPoint) / pixelsPerUnit);
            m_LastPoint = x;
        }
    } else if (m_LastPoint >= 0.0f) {
        m_LastPoint = -1.0f;
        m_Dragging = false;
        // Called once per release, after a plain tap too, since m_LastPoint is set as soon as a
        // press is seen.
        turner.OnStop();
    }
    turner.Update();
}

}  // namespace qt
