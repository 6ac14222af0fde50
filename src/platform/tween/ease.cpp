/*
 * Turns linear progress into eased progress and converts eases to and from their spellings.
 * EaseValue settles both ends itself and hands Unclamped only what lies strictly between 0 and 1,
 * so formulas that miss their ends still start at 0 and finish at 1. Both name lookups scan
 * kNames, so a new ease needs a case in Unclamped and an entry in that table.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/mathf.h"

namespace platform {
namespace {

using Mathf::PI;

float Power(float base, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

// The polynomial eases differ only in their power.
float InPower(float t, int power) {
    return Power(t, power);
}
// The In curve turned about its centre, 1 - In(1 - t): for power 2 at 0.5 that is 1 - 0.25 = 0.75.
float OutPower(float t, int power) {
    return 1.0f - Power(1.0f - t, power);
}
// The factor 2^(power - 1) makes the halves meet at 0.5: for power 3 the first half ends at 4 *
// 0.125 = 0.5.
float InOutPower(float t, int power) {
    return t < 0.5f ? Power(2.0f, power - 1) * Power(t, power)
                    : 1.0f - Power(-2.0f * t + 2.0f, power) / 2.0f;
}

// Four pieces of one parabola. Each later branch moves t to the middle of its arc and lifts the
// arc so that it peaks at 1: t = 0.5 becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    // n1 is d1 squared, so the first piece reaches exactly 1 where the second takes over.
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// A triangle wave that runs start, end, start, ... over kFlashCount strokes and ends on the end.
float FlashWave(float t) {
    // With 5 strokes, t = 0.25 gives 1.25: stroke 1 runs backwards, so the result is 1 - 0.25 =
    // 0.75.
    const float strokes = t * static_cast<float>(kFlashCount);
    // The cap keeps a product that rounds up to kFlashCount inside the last stroke. The count has
    // to stay odd, since with an even one the last stroke would run back to the start.
    const int stroke = Mathf::Min(static_cast<int>(strokes), kFlashCount - 1);
    const float within = strokes - static_cast<float>(stroke);
    return stroke % 2 == 0 ? within : 1.0f - within;
}

float Unclamped(Ease ease, float t, float overshoot) {
    // These set the length of one swing: 10t * kElasticIn passes a full sine cycle every 0.3 of t,
    // 20t * kElasticInOut every 0.225.
    constexpr float kElasticIn = 2.0f * PI / 3.0f;
    constexpr float kElasticInOut = 2.0f * PI / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, as t nears 0; the exact 0 comes from EaseValue. OutExpo
            // misses 1 by the same amount.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The root needs t within 0..1, which EaseValue ensures.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticIn);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticIn) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                                  2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f +
                                  1.0f;
        case Ease::InBack:
            // Below 0 while t < overshoot / (overshoot + 1), about 0.63 with the default
            // overshoot.
            return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            // The pull cancels out at t = 0.5, where both halves give 0.5 whatever the overshoot.
            const float pull = overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((pull + 1.0f) * u - pull) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((pull + 1.0f) * u + pull) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return FlashWave(t);
        case Ease::InFlash:
            // Blends from plain progress to the wave with weight t, so the blinking grows: at 0.25
            // the wave is 0.75 and the result 0.25 + 0.5 * 0.25 = 0.375. OutFlash weighs by 1 - t
            // and gives 0.625 there.
            return t + (FlashWave(t) - t) * t;
        case Ease::OutFlash:
            return t + (FlashWave(t) - t) * (1.0f - t);
        case Ease::InOutFlash:
            // The sine weight makes the blinking strongest halfway and fades it out at both ends.
            return t + (FlashWave(t) - t) * std::sin(PI * t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// The size must match the list: a larger one would add entries with an empty spelling that map to
// Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 35> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash},
    {"InFlash", Ease::InFlash},
    {"OutFlash", Ease::OutFlash},
    {"InOutFlash", Ease::InOutFlash},
}};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    // Pinned so that every tween lands exactly on its end value.
    if (!(t > 0.0f)) {
        // The negated test also catches NaN, which fails every ordered comparison.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Unclamped(ease, t, overshoot);
}

// The match is exact and case-sensitive, so "outquad" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [spelling, ease] : kNames) {
        if (spelling == name) {
            return ease;
        }
    }
    return std::nullopt;
}

// The views point at string literals and stay valid for the whole run. A value not in the table
// gives an empty view.
std::string_view EaseName(Ease ease) {
    for (const auto& [spelling, value] : kNames) {
        if (value == ease) {
            return spelling;
        }
    }
    return {};
}

}  // namespace platform
