/*
 * Plays template-configured tweens that move, turn or scale a target. Configure fills the fields,
 * and StartTween, called by OnEnable or from outside, lets the subclass place the target and build
 * the motion, then adds loops, delay, easing and the completion event to the tween it gets back.
 * Each subclass runs the base Configure before reading its own end values.
 */
#include "game/ui/tween_behaviour.h"

#include "platform/core/component_settings.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace qt {

void TweenBehaviour::StartTween() {
    // Must be settled before OnStartTween, whose overrides dereference m_Target unchecked. The
    // choice is stored, so later starts use it too.
    if (!m_Target) {
        m_Target = &transform();
    }
    const platform::Tween tween = OnStartTween();
    // The base OnStartTween returns an empty tween; m_LastTween then keeps whatever was started
    // before.
    if (tween.empty()) {
        return;
    }
    tween.SetLoops(m_Loop, m_LoopType).SetDelay(m_Delay);
    // A curve with at least one key takes precedence over m_Ease.
    if (m_Curve.length() > 0) {
        tween.SetEase(m_Curve);
    } else {
        tween.SetEase(m_Ease);
    }
    // Raised once, after the last loop; never for endless loops.
    tween.OnComplete([self = platform::Ref<TweenBehaviour>(this)] {
        // The tween may finish after this component is gone, so the callback tests a Ref instead
        // of relying on this.
        if (self) {
            self->m_Complete.Invoke();
        }
    });
    m_LastTween = tween;
}

void TweenBehaviour::OnEnable() {
    if (m_AutoPlay) {
        StartTween();
    }
}

void TweenBehaviour::Configure(const platform::ComponentSettings& settings) {
    // A name that yields no ease leaves the field at its present value; the loop type below works
    // the same way.
    if (const std::optional<platform::Ease> ease =
            platform::EaseFromName(settings.String("m_Ease", ""))) {
        m_Ease = *ease;
    }
    if (settings.Has("m_Curve")) {
        // Template keys replace the present ones. A malformed entry is skipped: [0.5, 1] adds a
        // key, [0.5] does not. If none is usable the curve stays empty and m_Ease applies.
        m_Curve.Clear();
        for (const auto& key : settings.json()["m_Curve"]) {
            if (key.is_array() && key.size() >= 2 && key[0].is_number() && key[1].is_number()) {
                m_Curve.AddKey(key[0].get<float>(), key[1].get<float>());
            }
        }
    }
    if (const std::optional<platform::LoopType> loop =
            platform::LoopTypeFromName(settings.String("m_LoopType", ""))) {
        m_LoopType = *loop;
    }
    if (settings.Has("m_Target")) {
        // A path that finds no object leaves m_Target alone; if it is still unset, StartTween
        // falls back to the component's own transform.
        if (platform::GameObject* target = settings.Object("m_Target")) {
            m_Target = &target->transform();
        }
    }
    m_Loop = settings.Int("m_Loop", m_Loop);
    m_Delay = settings.Float("m_Delay", m_Delay);
    m_Duration = settings.Float("m_Duration", m_Duration);
    m_WorldSpace = settings.Bool("m_WorldSpace", m_WorldSpace);
    m_AutoPlay = settings.Bool("m_AutoPlay", m_AutoPlay);
    m_Complete.Configure(settings, "m_Complete");
}

void TweenPosition::Configure(const platform::ComponentSettings& settings) {
    TweenBehaviour::Configure(settings);
    m_From = settings.Vec3("m_From", m_From);
    m_To = settings.Vec3("m_To", m_To);
}

platform::Tween TweenPosition::OnStartTween() {
    platform::Transform& target = *m_Target;
    if (m_WorldSpace) {
        // Written at once, so the target already stands at m_From while m_Delay runs. Start value
        // and tween must use the same space.
        target.set_position(m_From);
        return platform::Tweens::Move(target, m_To, m_Duration);
    }
    target.set_localPosition(m_From);
    return platform::Tweens::LocalMove(target, m_To, m_Duration);
}

void TweenRotation::Configure(const platform::ComponentSettings& settings) {
    TweenBehaviour::Configure(settings);
    m_From = settings.Vec3("m_From", m_From);
    m_To = settings.Vec3("m_To", m_To);
    m_FullTurns = settings.Bool("m_FullTurns", m_FullTurns);
}

platform::Tween TweenRotation::OnStartTween() {
    platform::Transform& target = *m_Target;
    const platform::RotateMode mode =
        m_FullTurns ? platform::RotateMode::FastBeyond360 : platform::RotateMode::Fast;
    if (m_WorldSpace) {
        target.set_eulerAngles(m_From);
        return platform::Tweens::Rotate(target, m_To, m_Duration, mode);
    }
    target.set_localEulerAngles(m_From);
    return platform::Tweens::LocalRotate(target, m_To, m_Duration, mode);
}

void TweenScale::Configure(const platform::ComponentSettings& settings) {
    TweenBehaviour::Configure(settings);
    m_From = settings.Vec3("m_From", m_From);
    m_To = settings.Vec3("m_To", m_To);
}

platform::Tween TweenScale::OnStartTween() {
    platform::Transform& target = *m_Target;
    target.set_localScale(m_From);
    return platform::Tweens::Scale(target, m_To, m_Duration);
}

}  // namespace qt
