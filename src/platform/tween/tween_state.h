#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector4.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {

struct TweenState;

// What a kind of tween does to its target: read the start value when the tween first
// plays, and write the value for a progress (0 at the start, 1 at the end; beyond 1 for
// incremental loops and overshooting eases). At progress exactly 1 a driver writes the
// end value exactly.
struct TweenDriver {
    void (*capture)(TweenState& state);
    void (*apply)(TweenState& state, float progress);
};

// One slot of the tween pool. Factories fill the value fields; the runner owns the rest.
// The meaning of the value fields is the driver's: most tweens go from `from` to `to` on
// the axes in `axes`.
struct TweenState {
    // Pool bookkeeping.
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool in_use = false;

    // Timing.
    float duration = 0;
    float delay_left = 0;
    float position = 0;  // seconds into the current loop
    int loops = 1;       // -1: for ever
    int completed_loops = 0;
    LoopType loop_type = LoopType::Restart;
    bool started = false;  // start value captured
    bool paused = false;
    bool unscaled_time = false;
    bool snapping = false;
    bool relative = false;

    // Easing.
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    bool eases_by_curve = false;
    AnimationCurve curve;  // kept between uses so its storage is reused

    // Target: a tween bound to an object dies silently with it.
    bool has_target = false;
    Ref<Object> target;

    // Values.
    const TweenDriver* driver = nullptr;
    Vector4 from;
    Vector4 to;
    std::uint8_t axes = 0;  // bit i set: component i is written
    int mode = 0;           // driver-specific option (the rotate mode)
    Quaternion rotation_from;
    Quaternion rotation_to;
    float strength = 0;  // jump height, punch elasticity
    int count = 0;       // jumps, punch swings
    std::function<float()> getter;
    std::function<void(float)> setter;

    std::function<void()> on_complete;

    template <class T>
    T& Target() const {
        return static_cast<T&>(*target.get());
    }
};

}  // namespace platform
