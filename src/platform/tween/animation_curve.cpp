/*
 * Builds a curve from keys and samples it at a time. Each insertion goes through AddKey, which
 * keeps the keys ordered by time, and Evaluate depends on that order for its binary search. The
 * interpolation mode is read only when sampling between two keys, so it can change without
 * touching them.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation)
    : interpolation_(interpolation) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Two equal times would divide by zero, so the slope falls back to 0. Linear mode ignores the
    // slopes, but with them a switch to Hermite still draws the same line.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({{time0, value0, 0, slope}, {time1, value1, slope, 0}},
                          Interpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}}, Interpolation::Hermite);
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key goes after those with an equal time: adding time 1 to keys at 0, 1 and 2 returns index
    // 2.
    const auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time,
                         [](float time, const Keyframe& existing) { return time < existing.time; });
    // Taken before the insert, which invalidates `at`.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time,
                         [](float at, const Keyframe& existing) { return at < existing.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    const float span = to.time - from.time;
    if (span <= 0.0f) {
        return to.value;
    }
    const float t = (time - from.time) / span;
    if (interpolation_ == Interpolation::Linear) {
        return from.value + (to.value - from.value) * t;
    }
    // Cubic Hermite basis; tangents are slopes per unit of time, hence the span.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    // For EaseInOut(0, 0, 1, 1) at 0.25 only this term counts: 0.1875 - 0.03125 = 0.15625.
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value +
           h11 * span * to.inTangent;
}

}  // namespace platform
