#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/tween/ease.h"

namespace platform {

class AnimationCurve;
class Object;

// How a tween with more than one loop repeats.
enum class LoopType {
    Restart,      // every loop replays from the start value
    Yoyo,         // every other loop plays backwards, end to start
    Incremental,  // every loop starts where the last ended and adds the same change
};

// Templates name loop types by their enumerator spelling; empty for an unknown name.
std::optional<LoopType> LoopTypeFromName(std::string_view name);

// A handle to a running tween: a small value that goes stale (IsActive() false, every
// call a no-op) once the tween has finished, was killed, or its target was destroyed.
// An empty handle is stale from the start. Setters return the handle for chaining:
//   Tweens::Move(transform, to, 0.5f).SetEase(Ease::InOutSine).SetDelay(0.2f);
// Settings take effect from the next tween update; a delay or a relative end set after
// the tween has started playing is ignored.
class Tween {
  public:
    Tween() = default;

    // Still running (in its delay, playing or paused).
    bool IsActive() const;
    // Running and not paused.
    bool IsPlaying() const;
    // Whether this handle was never given a tween (not whether the tween still runs).
    bool empty() const { return generation_ == 0; }
    void reset() { *this = Tween(); }

    // Stops the tween. Without `complete` the value stays where it is and no callback
    // runs; with it the tween jumps to its end first and runs its completion callback.
    void Kill(bool complete = false) const;
    // Jumps to the end value and stops; runs the completion callback when asked. A
    // tween that loops for ever ends at the end of its current loop.
    void Complete(bool withCallbacks = true) const;
    void Pause() const;
    void Play() const;

    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    // Eases with the curve instead: the tween's progress 0..1 is mapped onto the curve's
    // key times and the curve's value is the eased progress. The curve is copied.
    Tween SetEase(const AnimationCurve& curve) const;
    Tween SetDelay(float seconds) const;
    // `loops` plays of the tween; -1 loops for ever (and never completes by itself).
    Tween SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
    // Rounds the written values to whole numbers.
    Tween SetSnapping(bool snapping = true) const;
    // True: advance by unscaled frame time, so the tween runs on when the time scale is 0.
    Tween SetUpdate(bool unscaledTime) const;
    // The end value is an offset from the start value captured when the tween starts.
    Tween SetRelative(bool relative = true) const;
    // Binds a tween without a component target (a getter/setter tween) to an object, so
    // that it dies with it and the by-target queries find it.
    Tween SetTarget(Object& target) const;
    // Runs once when the tween reaches its end (never for endless loops unless the
    // tween is completed or killed with completion). Replaces an earlier callback.
    Tween OnComplete(std::function<void()> callback) const;

    // Seconds of one loop, 0 for a stale handle.
    float Duration() const;
    // Seconds played since the delay ended, loops included unless asked otherwise.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

  private:
    friend class TweenRunner;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
