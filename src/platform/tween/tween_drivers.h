#pragma once

// Building blocks for the tween factories: drivers made from an accessor, a small struct
// that reads and writes one value of a target as a Vector4:
//   struct WorldPosition {
//       using Target = Transform;
//       static Vector4 Get(const Transform& t);
//       static void Set(Transform& t, Vector4 value);
//   };

#include <cmath>
#include <cstdint>

#include "platform/math/mathf.h"
#include "platform/tween/tween_runner.h"
#include "platform/tween/tween_state.h"

namespace platform::tween_detail {

inline constexpr std::uint8_t kAxisX = 1;
inline constexpr std::uint8_t kAxisY = 2;
inline constexpr std::uint8_t kAxisZ = 4;
inline constexpr std::uint8_t kAxesXY = kAxisX | kAxisY;
inline constexpr std::uint8_t kAxesXYZ = kAxisX | kAxisY | kAxisZ;

inline bool HasAxis(std::uint8_t axes, int axis) {
    return (axes >> axis) & 1u;
}

// From `from` to `to` at `progress`; exactly `to` at 1; whole numbers when snapping.
float Blend(float from, float to, float progress, bool snapping);

// The offset of a punch at `progress`, as a fraction of the punch: it swings out to the
// full punch, back past the start by `elasticity` of it, and so on in `swings` half
// swings of shrinking size, and is 0 at both ends.
float PunchWave(float progress, int swings, float elasticity);

// Takes a pool slot for a tween of `target`, going to `to` on `axes`.
inline Tween StartTween(const TweenDriver& driver, Object& target, Vector4 to, std::uint8_t axes,
                        float duration) {
    TweenRunner& runner = TweenRunner::Get();
    TweenState& state = runner.Start(driver, &target, duration);
    state.to = to;
    state.axes = axes;
    return runner.HandleOf(state);
}

// A jump: `numJumps` hops of `jumpPower` on linear time.
inline Tween StartJump(const TweenDriver& driver, Object& target, Vector3 end, float jumpPower,
                       int numJumps, float duration) {
    TweenRunner& runner = TweenRunner::Get();
    TweenState& state = runner.Start(driver, &target, duration);
    state.to = Vector4(end);
    state.axes = kAxesXYZ;
    state.strength = jumpPower;
    state.count = numJumps < 1 ? 1 : numJumps;
    state.ease = Ease::Linear;
    return runner.HandleOf(state);
}

inline void MakeRelative(TweenState& state) {
    if (state.relative) {
        for (int axis = 0; axis < 4; ++axis) {
            if (HasAxis(state.axes, axis)) {
                state.to[axis] += state.from[axis];
            }
        }
    }
}

// Moves the chosen axes of a value from the start to the end.
template <class Accessor>
struct ValueDriver {
    using Target = typename Accessor::Target;

    static void Capture(TweenState& state) {
        state.from = Accessor::Get(state.Target<Target>());
        MakeRelative(state);
    }
    static void Apply(TweenState& state, float progress) {
        Target& target = state.Target<Target>();
        Vector4 value = Accessor::Get(target);
        for (int axis = 0; axis < 4; ++axis) {
            if (HasAxis(state.axes, axis)) {
                value[axis] = Blend(state.from[axis], state.to[axis], progress, state.snapping);
            }
        }
        Accessor::Set(target, value);
    }
    static constexpr TweenDriver kDriver{&Capture, &Apply};
};

// Carries a position to the end along `count` hops of height `strength` (y up).
template <class Accessor>
struct JumpDriver {
    using Target = typename Accessor::Target;

    static void Capture(TweenState& state) {
        state.from = Accessor::Get(state.Target<Target>());
        MakeRelative(state);
    }
    static void Apply(TweenState& state, float progress) {
        Vector4 value;
        for (int axis = 0; axis < 3; ++axis) {
            value[axis] = Blend(state.from[axis], state.to[axis], progress, false);
        }
        // Each hop is a parabola over its share of the progress, 0 where hops meet.
        const float hops = progress * static_cast<float>(state.count);
        const float within = hops - std::floor(hops);
        value.y += state.strength * 4.0f * within * (1.0f - within);
        if (state.snapping) {
            for (int axis = 0; axis < 3; ++axis) {
                value[axis] = Mathf::Round(value[axis]);
            }
        }
        Accessor::Set(state.Target<Target>(), value);
    }
    static constexpr TweenDriver kDriver{&Capture, &Apply};
};

// Shakes a value about its start by the punch in `to` and comes back to the start.
template <class Accessor>
struct PunchDriver {
    using Target = typename Accessor::Target;

    static void Capture(TweenState& state) { state.from = Accessor::Get(state.Target<Target>()); }
    static void Apply(TweenState& state, float progress) {
        const float wave = PunchWave(progress, state.count, state.strength);
        Vector4 value = state.from;
        for (int axis = 0; axis < 3; ++axis) {
            value[axis] += state.to[axis] * wave;
            if (state.snapping) {
                value[axis] = Mathf::Round(value[axis]);
            }
        }
        Accessor::Set(state.Target<Target>(), value);
    }
    static constexpr TweenDriver kDriver{&Capture, &Apply};
};

// Half swings of a punch: `vibrato` a second, at least two.
int PunchSwings(int vibrato, float duration);

}  // namespace platform::tween_detail
