/*
 * Turns calls on a Tween handle into reads and writes of the state that the runner keeps. Each
 * call resolves the handle afresh and holds the pointer no longer than the call, so a stale handle
 * does nothing and its queries give false or 0. Settings are written straight into the state,
 * while killing and completing are passed on to the runner.
 */
#include "platform/tween/tween.h"

#include <utility>

#include "platform/math/mathf.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_runner.h"

namespace platform {
namespace {

// Find may return null, and then the handle counts as stale. Callers use Get only after a state
// was found, when a runner is known to exist.
TweenState* Resolve(Tween handle) {
    TweenRunner* runner = TweenRunner::Find();
    return runner ? runner->Resolve(handle) : nullptr;
}

}  // namespace

std::optional<LoopType> LoopTypeFromName(std::string_view name) {
    if (name == "Restart") {
        return LoopType::Restart;
    }
    if (name == "Yoyo") {
        return LoopType::Yoyo;
    }
    if (name == "Incremental") {
        return LoopType::Incremental;
    }
    return std::nullopt;
}

bool Tween::IsActive() const {
    return Resolve(*this) != nullptr;
}

// A tween still waiting out its delay counts as playing, as only the pause flag is checked.
bool Tween::IsPlaying() const {
    const TweenState* state = Resolve(*this);
    return state && !state->paused;
}

void Tween::Kill(bool complete) const {
    if (TweenState* state = Resolve(*this)) {
        TweenRunner::Get().Kill(*state, complete);
    }
}

void Tween::Complete(bool withCallbacks) const {
    if (TweenState* state = Resolve(*this)) {
        TweenRunner::Get().Complete(*state, withCallbacks);
    }
}

void Tween::Pause() const {
    if (TweenState* state = Resolve(*this)) {
        state->paused = true;
    }
}

void Tween::Play() const {
    if (TweenState* state = Resolve(*this)) {
        state->paused = false;
    }
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (TweenState* state = Resolve(*this)) {
        state->ease = ease;
        state->overshoot = overshoot;
        // The latest SetEase wins: without this an earlier curve would stay in force.
        state->eases_by_curve = false;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    TweenState* state = Resolve(*this);
    // A curve without keys evaluates to 0 everywhere and would hold the tween at its start, so it
    // is ignored and the earlier ease stays.
    if (state && curve.length() > 0) {
        state->curve = curve;
        state->eases_by_curve = true;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenState* state = Resolve(*this); state && !state->started) {
        // A negative delay becomes 0.
        state->delay_left = Mathf::Max(0.0f, seconds);
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType loopType) const {
    if (TweenState* state = Resolve(*this)) {
        // Every negative count becomes -1, the endless mark, and 0 becomes 1, so a tween plays at
        // least once.
        state->loops = loops < 0 ? -1 : Mathf::Max(1, loops);
        state->loop_type = loopType;
    }
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (TweenState* state = Resolve(*this)) {
        state->snapping = snapping;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenState* state = Resolve(*this)) {
        state->unscaled_time = unscaledTime;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Drivers use the flag when they capture the start, so changing it later could not move the
    // end consistently.
    if (TweenState* state = Resolve(*this); state && !state->started) {
        state->relative = relative;
    }
    return *this;
}

Tween Tween::SetTarget(Object& target) const {
    if (TweenState* state = Resolve(*this)) {
        state->has_target = true;
        state->target = Ref<Object>(&target);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenState* state = Resolve(*this)) {
        state->on_complete = std::move(callback);
    }
    return *this;
}

float Tween::Duration() const {
    const TweenState* state = Resolve(*this);
    return state ? state->duration : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenState* state = Resolve(*this);
    if (!state) {
        return 0.0f;
    }
    // With a duration of 2, three completed loops and position 0.5 the result is 3 * 2 + 0.5 =
    // 6.5, or 0.5 without loops.
    const float loopsPlayed = includeLoops ? static_cast<float>(state->completed_loops) : 0.0f;
    return loopsPlayed * state->duration + state->position;
}

int Tween::CompletedLoops() const {
    const TweenState* state = Resolve(*this);
    return state ? state->completed_loops : 0;
}

}  // namespace platform
