/*
 * Tweens a plain float through caller-supplied functions, and forwards the by-target calls to the
 * runner. To creates the runner if needed, while the calls that kill, complete or query use Find,
 * so they report nothing reached instead of creating one.
 */
#include <utility>

#include "platform/tween/tween_drivers.h"
#include "platform/tween/tweens.h"

namespace platform::Tweens {
namespace {

using namespace tween_detail;

struct GetterSetterDriver {
    static void Capture(TweenState& state) {
        // Without a getter the start is 0. For a relative tween the end then shifts: a getter
        // returning 3 with `to` 2 ends at 5.
        state.from.x = state.getter ? state.getter() : 0.0f;
        MakeRelative(state);
    }
    static void Apply(TweenState& state, float progress) {
        // Calling an empty std::function would throw.
        if (state.setter) {
            state.setter(Blend(state.from.x, state.to.x, progress, state.snapping));
        }
    }
    static constexpr TweenDriver kDriver{&Capture, &Apply};
};

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    TweenRunner& runner = TweenRunner::Get();
    // With no target the by-target calls pass this tween over, though KillAll still reaches it.
    TweenState& state = runner.Start(GetterSetterDriver::kDriver, nullptr, duration);
    state.to = {to, 0, 0, 0};
    state.axes = kAxisX;
    state.getter = std::move(getter);
    state.setter = std::move(setter);
    return runner.HandleOf(state);
}

int Kill(const Object& target, bool complete) {
    TweenRunner* runner = TweenRunner::Find();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Complete(const Object& target, bool withCallbacks) {
    TweenRunner* runner = TweenRunner::Find();
    return runner ? runner->CompleteTarget(target, withCallbacks) : 0;
}

bool IsTweening(const Object& target) {
    TweenRunner* runner = TweenRunner::Find();
    return runner && runner->IsTweening(target);
}

int KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::Find();
    return runner ? runner->KillAll(complete) : 0;
}

}  // namespace platform::Tweens
