/*
 * Projects a world point onto the HUD canvas, moves the two hint elements there and keeps them
 * pulsing. m_WorldPos must be set before Start, which looks the elements up, hands their images to
 * the breath animations and starts the first pulse; Update, called each frame, then alternates
 * between watching the pulse and timing the rest, with m_Time telling the two phases apart. End
 * leaves the hiding to the callbacks of its closing fades, while Abort stops the animations and
 * hides the elements itself.
 */
#include "game/actors/click_animation.h"

#include <string_view>

#include "game/app/context.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace qt {

namespace {

constexpr std::string_view kCircleName = "tutorialCircle";
constexpr std::string_view kFingerName = "tutorialFinger";

// The display's element of that name, or null.
platform::RectTransform* TutorialElement(const platform::GameObject& display,
                                         std::string_view name) {
    platform::Transform* found = display.transform().Find(name);
    return found != nullptr ? found->gameObject().GetComponent<platform::RectTransform>() : nullptr;
}

// Shows the element with its pivot on a point of the display's plane.
void ShowAt(platform::RectTransform& element, platform::Vector3 worldPoint) {
    element.gameObject().SetActive(true);
    element.transform().set_position(worldPoint);
}

}  // namespace

void ClickAnimation::Start() {
    // A hint shown again (a replayed task) must not take the rest of its last showing.
    m_Time = -1.0f;
    if (!GameContext::HasInstance()) {
        return;
    }
    platform::GameObject* display = GameContext::HudCanvas();
    if (display == nullptr) {
        return;
    }
    auto* displayRect = display->GetComponent<platform::RectTransform>();
    const platform::Camera* mainCamera = platform::Camera::main();
    if (displayRect == nullptr || mainCamera == nullptr) {
        return;
    }
    m_Circle = TutorialElement(*display, kCircleName);
    m_Finger = TutorialElement(*display, kFingerName);

    // The point goes from world to screen through the main camera, from screen to the canvas's own
    // plane through the UI camera, and from there back to world space, because ShowAt sets a world
    // position. The screen depth is dropped on the way, so the hint lies in the canvas plane
    // however far off the target is.
    const platform::Vector3 screen = mainCamera->WorldToScreenPoint(m_WorldPos);
    platform::Vector2 local;
    if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *displayRect, {screen.x, screen.y}, GameContext::UICamera(), local)) {
        return;
    }
    const platform::Vector3 onDisplay =
        displayRect->transform().TransformPoint({local.x, local.y, 0.0f});

    if (platform::RectTransform* finger = m_Finger.get()) {
        ShowAt(*finger, onDisplay);
        m_FingerBreathAnim.m_Image = finger->gameObject().GetComponent<platform::Image>();
    }
    if (platform::RectTransform* circle = m_Circle.get()) {
        ShowAt(*circle, onDisplay);
        m_CircleBreathAnim.m_Image = circle->gameObject().GetComponent<platform::Image>();
        m_CircleScaleAnim.m_RectTransform = circle;
        m_CircleScaleAnim.Init();
    }
    // Comes last because BreathAnim::Start fades whatever m_Image holds at that moment.
    StartPulses();
}

void ClickAnimation::Update() {
    const float now = platform::Time::time();
    if (m_Time < 0.0f) {
        // The rest is timed from the frame that notices the end of the pulse, not from the exact
        // end of the fade.
        if (!PulseRunning()) {
            m_Time = now;
        }
        return;
    }
    // With the default fades of 0.2 and 0.8 seconds, a pulse started at 10.0 ends near 11.0 and
    // the next one starts on the first frame at or after 13.0.
    if (now - m_Time >= PulsePause) {
        StartPulses();
        m_Time = -1.0f;
    }
}

void ClickAnimation::End() {
    if (m_Finger) {
        m_FingerBreathAnim.End([this] { FingerBreathAnimFinished(); });
    }
    if (m_Circle) {
        m_CircleBreathAnim.End([this] { CircleBreathAnimFinished(); });
    }
}

void ClickAnimation::Abort() {
    if (platform::RectTransform* finger = m_Finger.get()) {
        m_FingerBreathAnim.Abort();
        finger->gameObject().SetActive(false);
    }
    if (platform::RectTransform* circle = m_Circle.get()) {
        m_CircleBreathAnim.Abort();
        m_CircleScaleAnim.Abort();
        circle->gameObject().SetActive(false);
    }
}

void ClickAnimation::FingerBreathAnimFinished() {
    if (platform::RectTransform* finger = m_Finger.get()) {
        finger->gameObject().SetActive(false);
    }
}

void ClickAnimation::CircleBreathAnimFinished() {
    if (platform::RectTransform* circle = m_Circle.get()) {
        circle->gameObject().SetActive(false);
    }
}

bool ClickAnimation::PulseRunning() const {
    // One element sets the pace so that the two restart together, even if their fades end on
    // different frames.
    if (m_Finger) {
        return m_FingerBreathAnim.m_Runing;
    }
    return m_Circle && m_CircleBreathAnim.m_Runing;
}

void ClickAnimation::StartPulses() {
    if (m_Finger) {
        m_FingerBreathAnim.Start();
    }
    if (m_Circle) {
        m_CircleBreathAnim.Start();
        m_CircleScaleAnim.Start();
    }
}

}  // namespace qt
