#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The shape of a tween's progress over its duration. Every ease maps 0 to 0 and
// 1 to 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Blinks between start and end kFlashCount times and ends on the end value;
    // the In variant blinks harder toward the end, Out settles toward the end.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// What a tween eases with when nobody sets an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back eases pull past their ends.
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr int kFlashCount = 5;

// The eased progress at `t` (0..1, clamped). `overshoot` is used by the Back eases only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// Templates name eases by their enumerator spelling ("OutQuad"); empty for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace platform
