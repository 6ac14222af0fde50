#pragma once

#include "game/actors/breath_anim.h"
#include "game/actors/scale_anim.h"
#include "platform/core/object.h"
#include "platform/math/vector3.h"

namespace platform {
class RectTransform;
}

namespace qt {

// The tutorial's hint over a world point: the in-level display's finger and circle placed
// over it, pulsing for a second and resting two, again and again until the task ends.
//
// The display canvas (CanvasManager HUD) holds the two elements as children named
// "tutorialCircle" and "tutorialFinger", each with a RectTransform and an Image; either may
// be missing, and the hint then shows what there is.
class ClickAnimation {
  public:
    // Seconds of rest between two pulses.
    static constexpr float PulsePause = 2.0f;

    // Places the finger and the circle over m_WorldPos and starts their first pulse.
    void Start();
    // Once a frame while the hint shows: counts the rest after each pulse and starts the
    // next one.
    void Update();
    // Fades the hint out; each element is deactivated when its fade ends.
    void End();
    // Hides the hint at once.
    void Abort();

    platform::Vector3 m_WorldPos;
    BreathAnim m_FingerBreathAnim;
    BreathAnim m_CircleBreathAnim;
    ScaleAnim m_CircleScaleAnim;
    platform::Ref<platform::RectTransform> m_Circle;
    platform::Ref<platform::RectTransform> m_Finger;
    // -1 while a pulse runs or is awaited, else the game time the last pulse ended.
    float m_Time = -1.0f;

  protected:
    // Called with the deactivation of each element once its closing fade is done.
    void FingerBreathAnimFinished();
    void CircleBreathAnimFinished();

  private:
    // Whether the pulse that paces the hint still runs: the finger's, or the circle's
    // when the display has no finger.
    bool PulseRunning() const;
    // Starts the pulses (and the circle's growth) of the elements there are.
    void StartPulses();
};

}  // namespace qt
