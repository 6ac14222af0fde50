/*
 * Plays pooled tweens from start to release. Start takes an index from free_ and lists it in
 * active_; each Update walks that list and lets Advance use up the delay, capture the start value,
 * move the clock and apply eased progress. Finish writes the last value, releases the slot and
 * then runs the callback. A released slot stays listed in active_ until Compact hands it back to
 * free_, so walks over active_ test in_use. Handles pair a slot index with a generation, which
 * stops an old handle from reaching a later tween in the same slot.
 */
#include "platform/tween/tween_runner.h"

#include <cmath>
#include <utility>

#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace platform {
namespace {

// Shared by every runner, so that a handle kept from an engine that has gone never
// matches a tween of a later engine.
std::uint32_t NextGeneration() {
    static std::uint32_t next = 0;
    // Zero is skipped when the counter wraps, because Resolve reads generation 0 as no tween.
    if (++next == 0) {
        ++next;
    }
    return next;
}

float Eased(const TweenState& state, float t) {
    if (state.eases_by_curve) {
        // The curve's own time span is stretched over one loop: with keys from 2 to 4, t = 0.5
        // evaluates at 3. The curve needs at least one key, as front and back are read unchecked.
        const auto& keys = state.curve.keys();
        const float first = keys.front().time;
        const float last = keys.back().time;
        return state.curve.Evaluate(first + (last - first) * Mathf::Clamp01(t));
    }
    return EaseValue(state.ease, t, state.overshoot);
}

// The driver's progress at time fraction `t` of loop number `loop` (from 0).
float Progress(const TweenState& state, int loop, float t) {
    switch (state.loop_type) {
        case LoopType::Restart:
            break;
        case LoopType::Yoyo:
            // Odd loops run the eased time backwards, so they finish on Eased(0), the start value
            // for an ordinary ease.
            return loop % 2 == 0 ? Eased(state, t) : Eased(state, 1.0f - t);
        case LoopType::Incremental:
            // Every finished loop adds one full eased pass: in loop 2, with an ease ending at 1,
            // an eased value of 0.5 gives progress 2.5.
            return static_cast<float>(loop) * Eased(state, 1.0f) + Eased(state, t);
    }
    return Eased(state, t);
}

// Clears a slot for reuse but keeps the curve's key storage, so that reusing the slot
// for another curve-eased tween does not allocate.
void ResetSlot(TweenState& state) {
    // The index is the slot's fixed place in the pool and has to survive the reset, or HandleOf
    // would point at slot 0.
    const std::uint32_t index = state.index;
    AnimationCurve curve = std::move(state.curve);
    curve.Clear();
    state = TweenState{};
    state.index = index;
    state.curve = std::move(curve);
}

}  // namespace

TweenRunner::TweenRunner() {
    Grow();
}

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Get() {
    return Engine::Current().System<TweenRunner>();
}

TweenRunner* TweenRunner::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenRunner>() : nullptr;
}

void TweenRunner::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Tweens) {
        Update(Time::deltaTime(), Time::unscaledDeltaTime());
    }
}

void TweenRunner::OnShutdown() {
    KillAll(false);
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
    // While this is set, Start does not compact, which would shift the entries of active_ under
    // the loop below.
    updating_ = true;
    // Tweens started by callbacks during this pass land past `count` and wait a frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& state = At(active_[i]);
        if (!state.in_use || state.paused) {
            continue;
        }
        // Tested before Advance, because the drivers dereference the target without a check.
        if (TargetGone(state)) {
            Release(state);
            continue;
        }
        Advance(state, state.unscaled_time ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    Compact();
}

TweenState& TweenRunner::Start(const TweenDriver& driver, Object* target, float duration) {
    // Released slots are recovered first, so the pool grows only if none was waiting. During an
    // update it grows straight away.
    if (free_.empty() && !updating_) {
        Compact();
    }
    if (free_.empty()) {
        Grow();
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenState& state = At(index);
    state.in_use = true;
    state.generation = NextGeneration();
    state.driver = &driver;
    // A negative duration becomes 0, which Advance treats as an immediate end.
    state.duration = Mathf::Max(0.0f, duration);
    // Kept apart from the reference so that a target that has died can be told from a tween that
    // never had one.
    state.has_target = target != nullptr;
    state.target = Ref<Object>(target);
    active_.push_back(index);
    return state;
}

TweenState* TweenRunner::Resolve(Tween handle) {
    if (handle.generation_ == 0 || handle.index_ >= Capacity()) {
        return nullptr;
    }
    TweenState& state = At(handle.index_);
    // A reused slot carries a newer generation, so the index alone is not enough.
    if (!state.in_use || state.generation != handle.generation_) {
        return nullptr;
    }
    if (TargetGone(state)) {
        Release(state);
        return nullptr;
    }
    return &state;
}

void TweenRunner::Kill(TweenState& state, bool complete) {
    if (complete) {
        Complete(state, true);
    } else if (state.in_use) {
        Release(state);
    }
}

void TweenRunner::Complete(TweenState& state, bool withCallbacks) {
    if (!state.in_use) {
        return;
    }
    if (TargetGone(state)) {
        Release(state);
        return;
    }
    // A tween completed before it played still needs its start value: relative ends are added to
    // it, and some drivers write values based on it.
    if (!state.started) {
        state.started = true;
        state.delay_left = 0;
        state.driver->capture(state);
    }
    // Loops count from 0, so the last of three is 2. An endless tween has no last loop and ends
    // the one it is in.
    Finish(state, state.loops < 0 ? state.completed_loops : state.loops - 1, withCallbacks);
}

template <class Action>
int TweenRunner::ForEachOnTarget(const Object& target, Action action) {
    int reached = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& state = At(active_[i]);
        if (state.in_use && state.has_target && state.target.get() == &target) {
            action(state);
            ++reached;
        }
    }
    return reached;
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
    return ForEachOnTarget(target, [&](TweenState& state) { Kill(state, complete); });
}

int TweenRunner::CompleteTarget(const Object& target, bool withCallbacks) {
    return ForEachOnTarget(target, [&](TweenState& state) { Complete(state, withCallbacks); });
}

bool TweenRunner::IsTweening(const Object& target) {
    return ForEachOnTarget(target, [](TweenState&) {}) > 0;
}

int TweenRunner::KillAll(bool complete) {
    int reached = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& state = At(active_[i]);
        if (state.in_use) {
            Kill(state, complete);
            ++reached;
        }
    }
    return reached;
}

// Paused and delayed tweens count; one whose target has gone does not, even if its slot has yet to
// be released.
int TweenRunner::ActiveCount() const {
    int running = 0;
    for (const std::uint32_t index : active_) {
        const TweenState& state = (*chunks_[index / kChunkSize])[index % kChunkSize];
        if (state.in_use && !TargetGone(state)) {
            ++running;
        }
    }
    return running;
}

void TweenRunner::Grow() {
    // Chunks are held by pointer, so references to existing states stay valid when chunks_
    // reallocates. An index sits in free_ or active_ but not both, so reserving the full capacity
    // for each covers later pushes.
    const auto first = Capacity();
    chunks_.push_back(std::make_unique<Chunk>());
    free_.reserve(Capacity());
    active_.reserve(Capacity());
    // Pushed in reverse so that the lowest free slot is taken first.
    for (std::uint32_t i = kChunkSize; i-- > 0;) {
        const std::uint32_t index = first + i;
        At(index).index = index;
        free_.push_back(index);
    }
}

// Packs live entries forward in place, which keeps start order: with slots 4, 7, 9 listed and 7
// released, active_ becomes 4, 9 and free_ gains 7.
void TweenRunner::Compact() {
    std::size_t kept = 0;
    for (const std::uint32_t index : active_) {
        if (At(index).in_use) {
            active_[kept++] = index;
        } else {
            free_.push_back(index);
        }
    }
    active_.resize(kept);
}

void TweenRunner::Advance(TweenState& state, float deltaTime) {
    if (state.delay_left > 0.0f) {
        state.delay_left -= deltaTime;
        if (state.delay_left > 0.0f) {
            return;
        }
        // With 0.1 s of delay left and a frame of 0.25 s, delay_left is now -0.15, so 0.15 s is
        // played.
        deltaTime = -state.delay_left;  // the part of the frame past the delay plays
        state.delay_left = 0.0f;
    }
    if (!state.started) {
        state.started = true;
        state.driver->capture(state);
    }
    // Handled apart because the loop arithmetic below divides by the duration. An endless tween
    // stays alive and writes its end value on each update.
    if (state.duration <= 0.0f) {
        if (state.loops < 0) {
            state.driver->apply(state, Progress(state, state.completed_loops, 1.0f));
        } else {
            Finish(state, state.loops - 1, true);
        }
        return;
    }
    state.position += deltaTime;
    if (state.position >= state.duration) {
        // One long frame can pass several loops: position 2.5 with duration 1 passes 2 and leaves
        // 0.5.
        const int passed = static_cast<int>(std::floor(state.position / state.duration));
        if (state.loops >= 0 && state.completed_loops + passed >= state.loops) {
            Finish(state, state.loops - 1, true);
            return;
        }
        state.completed_loops += passed;
        // The floor at 0 absorbs a slightly negative remainder from rounding.
        state.position =
            Mathf::Max(0.0f, state.position - static_cast<float>(passed) * state.duration);
    }
    state.driver->apply(state,
                        Progress(state, state.completed_loops, state.position / state.duration));
}

void TweenRunner::Finish(TweenState& state, int loop, bool withCallbacks) {
    state.driver->apply(state, Progress(state, loop, 1.0f));
    // The callback may start tweens; the slot is released before it runs.
    std::function<void()> callback = std::move(state.on_complete);
    // The reset overwrites on_complete, which is why it was moved out first; state describes an
    // empty slot from here on.
    Release(state);
    if (withCallbacks && callback) {
        callback();
    }
}

// Clears in_use and the generation, so handles go stale at once. The index is left for Compact to
// free, which keeps a slot from being listed in active_ twice.
void TweenRunner::Release(TweenState& state) {
    ResetSlot(state);
}

}  // namespace platform
