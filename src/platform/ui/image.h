#pragma once

#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace platform {

class Sprite;

// An interface picture: a sprite tinted by the colour, drawn whole (Simple) or
// only up to `fillAmount` along the fill method (Filled). Without a sprite it
// is a plain coloured rectangle.
//
// Template settings: those of Graphic ("color", "raycastTarget"), "sprite" (a
// resource path), "imageType" ("type" names the component), "fillMethod",
// "fillOrigin", "fillClockwise", "fillAmount", "preserveAspect".
class Image final : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite* sprite() const;
    void set_sprite(Sprite* sprite);

    Type type() const { return type_; }
    void set_type(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fill_method_; }
    void set_fillMethod(FillMethod method) { fill_method_ = method; }
    // Which edge or corner the fill starts from, as an index for the method.
    int fillOrigin() const { return fill_origin_; }
    void set_fillOrigin(int origin) { fill_origin_ = origin; }
    bool fillClockwise() const { return fill_clockwise_; }
    void set_fillClockwise(bool clockwise) { fill_clockwise_ = clockwise; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return fill_amount_; }
    void set_fillAmount(float amount);
    // Draw the sprite at its own aspect ratio inside the rectangle.
    bool preserveAspect() const { return preserve_aspect_; }
    void set_preserveAspect(bool preserve) { preserve_aspect_ = preserve; }

    // The sprite's size in pixels (0 without a sprite).
    float preferredWidth() const override;
    float preferredHeight() const override;
    // Makes the rectangle the sprite's size.
    void SetNativeSize();

    void Configure(const ComponentSettings& settings) override;

  private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fill_method_ = FillMethod::Radial360;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    float fill_amount_ = 1.0f;
    bool preserve_aspect_ = false;
};

}  // namespace platform
