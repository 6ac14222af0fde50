#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector3.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Transform;
}

namespace qt {

// A small attention animation set up entirely in a template: from `m_From` to
// `m_To` over `m_Duration`, with delay, ease or curve, loops, and an event when
// the last loop ends. It starts on its own each time it is enabled when
// `m_AutoPlay` is set, else when code calls StartTween. Starting again while a
// tween runs lets both run.
//
// Template settings use the field names: "m_Ease" (an ease name), "m_Curve"
// (a list of [time, value] keys), "m_LoopType" ("Restart", "Yoyo",
// "Incremental"), "m_Target" (an object path), "m_Loop", "m_Delay",
// "m_Duration", "m_WorldSpace", "m_AutoPlay", "m_From", "m_To", and the
// completion listeners "m_CompleteTargets" / "m_CompleteMethods".
class TweenBehaviour : public platform::Component {
  public:
    void StartTween();

    void Configure(const platform::ComponentSettings& settings) override;
    void OnEnable() override;

    // The tween last started, for whoever wants to watch it.
    platform::Tween lastTween() const { return m_LastTween; }

    platform::Ease m_Ease = platform::Ease::OutQuad;
    platform::AnimationCurve m_Curve;
    platform::LoopType m_LoopType = platform::LoopType::Restart;
    platform::Ref<platform::Transform> m_Target;
    int m_Loop = -1;
    float m_Delay = 0.0f;
    float m_Duration = 1.0f;
    bool m_WorldSpace = true;
    platform::UiEvent m_Complete;
    bool m_AutoPlay = false;

  protected:
    // Puts the target at its start value and starts the tween to the end value.
    virtual platform::Tween OnStartTween() { return {}; }

  private:
    platform::Tween m_LastTween;
};

// Moves the target from one position to another.
class TweenPosition final : public TweenBehaviour {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    platform::Vector3 m_From;
    platform::Vector3 m_To;

  protected:
    platform::Tween OnStartTween() override;
};

// Turns the target from one set of Euler angles to another, the shortest way.
class TweenRotation final : public TweenBehaviour {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    platform::Vector3 m_From;
    platform::Vector3 m_To;
    // "m_FullTurns": the angles run from m_From to m_To as written, so (0, 0, -360) turns
    // once round and ends where it began; otherwise the turn takes the short way.
    bool m_FullTurns = false;

  protected:
    platform::Tween OnStartTween() override;
};

// Scales the target from one local scale to another (always local).
class TweenScale final : public TweenBehaviour {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    platform::Vector3 m_From;
    platform::Vector3 m_To;

  protected:
    platform::Tween OnStartTween() override;
};

}  // namespace qt
