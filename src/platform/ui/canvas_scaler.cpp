#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/math/mathf.h"

namespace platform {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scale_factor_ > 0.0f ? scale_factor_ : 1.0f;
    }
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference_resolution_.x <= 0.0f ||
        reference_resolution_.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps a half-way match fair to both axes: a screen
    // twice as wide and half as tall comes out at factor 1.
    const float widthLog = std::log2(screenSize.x / reference_resolution_.x);
    const float heightLog = std::log2(screenSize.y / reference_resolution_.y);
    const float match = Mathf::Clamp01(match_);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void CanvasScaler::Configure(const ComponentSettings& settings) {
    const std::string mode = settings.String("uiScaleMode", "");
    if (mode == "ScaleWithScreenSize") {
        mode_ = ScaleMode::ScaleWithScreenSize;
    } else if (mode == "ConstantPixelSize") {
        mode_ = ScaleMode::ConstantPixelSize;
    }
    scale_factor_ = settings.Float("scaleFactor", scale_factor_);
    reference_resolution_ = settings.Vec2("referenceResolution", reference_resolution_);
    match_ = settings.Float("matchWidthOrHeight", match_);
}

}  // namespace platform
