/*
 * Computes the colour a graphic shows and tests points against its rectangle. SetAlpha and
 * CrossFadeColor only rewrite the fade record `tint_`; CurrentTint turns that record and the clock
 * into a colour, which drawColor combines with the authored colour and group alpha.
 */
#include "platform/ui/graphic.h"

#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

namespace {

// Gives 0 without an engine, so a fade started then holds its first colour until there is one.
double Now(bool unscaled) {
    if (!Engine::HasCurrent()) {
        return 0.0;
    }
    return unscaled ? static_cast<double>(Time::unscaledTime()) : Time::timeAsDouble();
}

}  // namespace

void Graphic::SetAlpha(float alpha) {
    // A running colour fade goes on from where it is, now at this alpha.
    const Color current = CurrentTint();
    // Restarts the fade from the present colour with only the time left: 0.5 s into a 2 s fade,
    // the duration becomes 1.5 s, so it still ends on time.
    if (tint_.duration > 0.0f) {
        const double now = Now(tint_.unscaled);
        const double remaining = static_cast<double>(tint_.duration) - (now - tint_.start);
        tint_.duration = remaining > 0.0 ? static_cast<float>(remaining) : 0.0f;
        tint_.start = now;
    }
    tint_.from = current;
    tint_.from.a = alpha;
    tint_.to.a = alpha;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before `tint_` is overwritten, so a new fade takes over from the middle of a running
    // one without a jump.
    const Color current = CurrentTint();
    if (!useAlpha) {
        target.a = current.a;
    }
    tint_.from = current;
    tint_.to = target;
    tint_.unscaled = ignoreTimeScale;
    tint_.start = Now(ignoreTimeScale);
    tint_.duration = duration > 0.0f ? duration : 0.0f;
}

Color Graphic::CurrentTint() const {
    // Returning early also keeps the division below from seeing a zero duration.
    if (tint_.duration <= 0.0f) {
        return tint_.to;
    }
    // Evaluated from the clock when asked, so a fade needs no per-frame work.
    const double elapsed = Now(tint_.unscaled) - tint_.start;
    const float t = static_cast<float>(elapsed / static_cast<double>(tint_.duration));
    return t >= 1.0f ? tint_.to : Color::Lerp(tint_.from, tint_.to, t);
}

Color Graphic::drawColor() const {
    Color shown = color_ * CurrentTint();
    shown.a *= CanvasGroup::GroupAlpha(gameObject());
    return shown;
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr &&
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

void Graphic::Configure(const ComponentSettings& settings) {
    // Settings the template leaves out keep their present values.
    color_ = settings.ColorValue("color", color_);
    raycast_target_ = settings.Bool("raycastTarget", raycast_target_);
}

}  // namespace platform
