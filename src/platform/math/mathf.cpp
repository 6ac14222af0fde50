#include "platform/math/mathf.h"

#include <cmath>
#include <limits>

namespace platform::Mathf {
namespace {

// A float to int cast is undefined outside the int range, so clamp first.
int SaturateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    const double wide = value;
    if (wide <= kLowest) {
        return std::numeric_limits<int>::min();
    }
    if (wide >= kHighest) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(wide);
}

}  // namespace

float Round(float value) {
    const float nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5f) {
        // A tie: std::round went away from zero; step back if that landed on an odd integer.
        if (std::fmod(nearest, 2.0f) != 0.0f) {
            return nearest - std::copysign(1.0f, value);
        }
    }
    return nearest;
}

int RoundToInt(float value) {
    return SaturateToInt(Round(value));
}
int FloorToInt(float value) {
    return SaturateToInt(std::floor(value));
}
int CeilToInt(float value) {
    return SaturateToInt(std::ceil(value));
}

float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace platform::Mathf
