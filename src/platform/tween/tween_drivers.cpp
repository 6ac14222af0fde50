/*
 * Scalar maths shared by the tween drivers: a per-component blend, plus the decaying wave of a
 * punch and its half-swing count.
 */
#include "platform/tween/tween_drivers.h"

#include "platform/math/mathf.h"

namespace platform::tween_detail {

float Blend(float from, float to, float progress, bool snapping) {
    // At 1 the end is returned directly, since the sum can miss it by rounding.
    const float value = progress == 1.0f ? to : from + (to - from) * progress;
    return snapping ? Mathf::Round(value) : value;
}

float PunchWave(float progress, int swings, float elasticity) {
    // The negated test also turns a NaN progress into 0.
    if (!(progress > 0.0f) || progress >= 1.0f) {
        return 0.0f;
    }
    const float halfSwings = static_cast<float>(Mathf::Max(1, swings));
    float lobe = std::sin(Mathf::PI * progress * halfSwings);
    if (lobe < 0.0f) {
        lobe *= elasticity;
    }
    // Full strength up to the first crest, then shrinking in a straight line to 0 at the end.
    const float firstCrest = 0.5f / halfSwings;
    const float strength = progress <= firstCrest ? 1.0f : (1.0f - progress) / (1.0f - firstCrest);
    return lobe * strength;
}

int PunchSwings(int vibrato, float duration) {
    return Mathf::Max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

}  // namespace platform::tween_detail
