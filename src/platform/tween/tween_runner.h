#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_state.h"

namespace platform {

// Advances every tween of an engine once a frame, in the Tweens phase, in the order the
// tweens were started. Tweens live in a pool of fixed-size chunks: a slot is reused
// once its tween has ended, and the pool grows by a chunk only when every slot is
// taken, so a warm pool updates without touching the heap. (A completion callback is a
// std::function: a small callable such as a lambda capturing `this` sits in its inline
// buffer; a larger one allocates once, when it is set, never per frame.)
//
// A tween started during a frame's updates first advances in that frame's Tweens phase;
// one started from a completion callback inside the tween update first advances in the
// next frame.
class TweenRunner final : public EngineSystem {
  public:
    static constexpr std::uint32_t kChunkSize = 256;

    TweenRunner();
    ~TweenRunner() override;

    // The current engine's runner, made on first use.
    static TweenRunner& Get();
    // The current engine's runner if it has one; null otherwise.
    static TweenRunner* Find();

    void OnFramePhase(FramePhase phase) override;
    void OnShutdown() override;
    // One frame of every tween: scaled tweens by `deltaTime`, unscaled ones by
    // `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Takes a slot for a new tween of `duration` seconds on `target` (null for none);
    // the caller fills in the driver's values before the next update.
    TweenState& Start(const TweenDriver& driver, Object* target, float duration);
    Tween HandleOf(const TweenState& state) const { return Tween(state.index, state.generation); }
    // The state behind a handle; null for a stale handle. A tween whose target has been
    // destroyed is dropped here, silently.
    TweenState* Resolve(Tween handle);

    void Kill(TweenState& state, bool complete);
    void Complete(TweenState& state, bool withCallbacks);
    // By target; each returns how many tweens it reached.
    int KillTarget(const Object& target, bool complete);
    int CompleteTarget(const Object& target, bool withCallbacks);
    bool IsTweening(const Object& target);
    int KillAll(bool complete);

    int ActiveCount() const;
    std::uint32_t Capacity() const {
        return static_cast<std::uint32_t>(chunks_.size()) * kChunkSize;
    }

  private:
    using Chunk = std::array<TweenState, kChunkSize>;

    TweenState& At(std::uint32_t index) {
        return (*chunks_[index / kChunkSize])[index % kChunkSize];
    }
    bool TargetGone(const TweenState& state) const { return state.has_target && !state.target; }
    void Grow();
    void Compact();
    void Advance(TweenState& state, float deltaTime);
    void Finish(TweenState& state, int loop, bool withCallbacks);
    void Release(TweenState& state);
    template <class Action>
    int ForEachOnTarget(const Object& target, Action action);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;    // slots ready for reuse
    std::vector<std::uint32_t> active_;  // slots in start order, released ones until compacted
    bool updating_ = false;
};

}  // namespace platform
