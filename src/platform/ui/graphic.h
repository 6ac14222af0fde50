#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {

class Camera;
class Canvas;
class RectTransform;

// Base of everything an interface draws: images, raw images, texts, and the
// game's own invisible touch surfaces. It has the authored colour that code and
// fades change, and beside it a renderer tint (with its alpha) that control
// transitions cross-fade, so a pressed or disabled look never overwrites the
// authored colour. What is drawn is colour x tint, with the alpha further
// multiplied by the canvas groups above.
//
// A graphic needs a RectTransform on its object to take part in layout and
// pointer events; one without is never hit.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    virtual void set_color(Color color) { color_ = color; }

    // Whether pointer events can land on this graphic. Alpha plays no part:
    // a fully transparent graphic still catches the pointer.
    bool raycastTarget() const { return raycast_target_; }
    void set_raycastTarget(bool target) { raycast_target_ = target; }

    // The renderer alpha (1 unless set), separate from the colour's alpha.
    float GetAlpha() const { return CurrentTint().a; }
    void SetAlpha(float alpha);
    // The renderer tint, mid cross-fade where one runs.
    Color GetTint() const { return CurrentTint(); }
    // Fades the renderer tint to `target` over `duration` seconds (at once for
    // 0). Without `useAlpha` the tint's alpha stays as it is.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);

    // The colour the graphic shows now: colour x tint, alpha also x the groups'.
    Color drawColor() const;
    float EffectiveAlpha() const { return drawColor().a; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this graphic.
    Canvas* canvas() const;

    // Whether a screen point lies on the graphic, seen through `eventCamera`.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Graphics that lay themselves out (texts, images) report their natural size.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    void Configure(const ComponentSettings& settings) override;

  private:
    struct TintFade {
        Color from = Color::white();
        Color to = Color::white();
        double start = 0.0;
        float duration = 0.0f;
        bool unscaled = true;
    };
    Color CurrentTint() const;

    Color color_ = Color::white();
    bool raycast_target_ = true;
    TintFade tint_;
};

}  // namespace platform
