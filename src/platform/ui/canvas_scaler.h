#pragma once

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace platform {

// Decides how many screen pixels one canvas unit covers on the root canvas of
// its object: a fixed factor, or a factor that fits a reference resolution to
// the screen, blended between fitting the width (match 0) and the height (1);
// or, with Expand, the largest factor that keeps the whole reference area on
// the screen (the canvas grows along the screen's longer side), with Shrink
// the smallest that covers the screen with it.
class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void set_uiScaleMode(ScaleMode mode) { mode_ = mode; }
    float scaleFactor() const { return scale_factor_; }
    void set_scaleFactor(float factor) { scale_factor_ = factor; }
    Vector2 referenceResolution() const { return reference_resolution_; }
    void set_referenceResolution(Vector2 resolution) { reference_resolution_ = resolution; }
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float match) { match_ = match; }
    ScreenMatchMode screenMatchMode() const { return screen_match_mode_; }
    void set_screenMatchMode(ScreenMatchMode mode) { screen_match_mode_ = mode; }

    // Pixels per canvas unit for a canvas of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

    void Configure(const ComponentSettings& settings) override;

  private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scale_factor_ = 1.0f;
    Vector2 reference_resolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    ScreenMatchMode screen_match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace platform
