/*
 * Computes how many screen pixels one canvas unit covers, and reads the settings that decide it.
 * The factor is worked out anew from the current fields on each call, so setters need no follow-up
 * step.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/math/mathf.h"

namespace platform {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scale_factor_ > 0.0f ? scale_factor_ : 1.0f;
    }
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference_resolution_.x <= 0.0f ||
        reference_resolution_.y <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = screenSize.x / reference_resolution_.x;
    const float heightRatio = screenSize.y / reference_resolution_.y;
    if (screen_match_mode_ == ScreenMatchMode::Expand) {
        // An 800 x 600 reference on a 1920 x 1080 screen has ratios 2.4 and 1.8: Expand takes 1.8,
        // Shrink 2.4.
        return std::min(widthRatio, heightRatio);
    }
    if (screen_match_mode_ == ScreenMatchMode::Shrink) {
        return std::max(widthRatio, heightRatio);
    }
    // Blending in log space keeps a half-way match fair to both axes: a screen
    // twice as wide and half as tall comes out at factor 1.
    const float widthLog = std::log2(widthRatio);
    const float heightLog = std::log2(heightRatio);
    const float match = Mathf::Clamp01(match_);
    // Equals widthRatio^(1 - match) * heightRatio^match; ratios 2.4 and 1.8 at match 0.5 give
    // about 2.08.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void CanvasScaler::Configure(const ComponentSettings& settings) {
    // An unrecognised name leaves the current mode as it is; the same goes for screenMatchMode
    // below.
    const std::string mode = settings.String("uiScaleMode", "");
    if (mode == "ScaleWithScreenSize") {
        mode_ = ScaleMode::ScaleWithScreenSize;
    } else if (mode == "ConstantPixelSize") {
        mode_ = ScaleMode::ConstantPixelSize;
    }
    scale_factor_ = settings.Float("scaleFactor", scale_factor_);
    reference_resolution_ = settings.Vec2("referenceResolution", reference_resolution_);
    match_ = settings.Float("matchWidthOrHeight", match_);
    const std::string match = settings.String("screenMatchMode", "");
    if (match == "MatchWidthOrHeight") {
        screen_match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
    } else if (match == "Expand") {
        screen_match_mode_ = ScreenMatchMode::Expand;
    } else if (match == "Shrink") {
        screen_match_mode_ = ScreenMatchMode::Shrink;
    }
}

}  // namespace platform
