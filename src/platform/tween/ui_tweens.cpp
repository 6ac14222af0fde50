/*
 * Connects interface properties to the generic ValueDriver. An accessor packs a property into the
 * leading components of a Vector4, and a factory passes the end value with a mask of the
 * components to drive. On each step the driver reads the property again and replaces just the
 * masked components, so an X and a Y tween can run on one element together.
 */
#include "platform/tween/tween_drivers.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform::Tweens {
namespace {

using namespace tween_detail;

// The two unused components stay 0 and are dropped again by Set.
struct AnchoredPosition {
    using Target = RectTransform;
    static Vector4 Get(const RectTransform& target) {
        const Vector2 position = target.anchoredPosition();
        return {position.x, position.y, 0, 0};
    }
    static void Set(RectTransform& target, Vector4 value) {
        target.set_anchoredPosition({value.x, value.y});
    }
};

struct Size {
    using Target = RectTransform;
    static Vector4 Get(const RectTransform& target) {
        const Vector2 size = target.sizeDelta();
        return {size.x, size.y, 0, 0};
    }
    static void Set(RectTransform& target, Vector4 value) {
        target.set_sizeDelta({value.x, value.y});
    }
};

// Only alpha is written, so a colour changed meanwhile keeps its red, green and blue.
struct GraphicAlpha {
    using Target = Graphic;
    // Alpha travels in the x component, which is why the fades below pass kAxisX.
    static Vector4 Get(const Graphic& target) { return {target.color().a, 0, 0, 0}; }
    static void Set(Graphic& target, Vector4 value) {
        Color color = target.color();
        color.a = value.x;
        target.set_color(color);
    }
};

struct GroupAlpha {
    using Target = CanvasGroup;
    static Vector4 Get(const CanvasGroup& target) { return {target.alpha(), 0, 0, 0}; }
    // Alpha is a property of its own here, so nothing has to be read back before writing.
    static void Set(CanvasGroup& target, Vector4 value) { target.set_alpha(value.x); }
};

}  // namespace

Tween AnchorPos(RectTransform& target, Vector2 to, float duration) {
    return StartTween(ValueDriver<AnchoredPosition>::kDriver, target, {to.x, to.y, 0, 0}, kAxesXY,
                      duration);
}
Tween AnchorPosX(RectTransform& target, float to, float duration) {
    // The 0 for y is a filler outside the mask: moving x to 50 while y is 20 writes (50, 20).
    return StartTween(ValueDriver<AnchoredPosition>::kDriver, target, {to, 0, 0, 0}, kAxisX,
                      duration);
}
Tween AnchorPosY(RectTransform& target, float to, float duration) {
    // The end value sits in the second component, since kAxisY selects index 1.
    return StartTween(ValueDriver<AnchoredPosition>::kDriver, target, {0, to, 0, 0}, kAxisY,
                      duration);
}
Tween SizeDelta(RectTransform& target, Vector2 to, float duration) {
    return StartTween(ValueDriver<Size>::kDriver, target, {to.x, to.y, 0, 0}, kAxesXY, duration);
}

Tween Fade(Graphic& target, float toAlpha, float duration) {
    // Nothing here clamps alpha, so an ease that overshoots to progress 1.1 on a fade from 0 to 1
    // passes 1.1 to the colour.
    return StartTween(ValueDriver<GraphicAlpha>::kDriver, target, {toAlpha, 0, 0, 0}, kAxisX,
                      duration);
}
Tween Fade(CanvasGroup& target, float toAlpha, float duration) {
    return StartTween(ValueDriver<GroupAlpha>::kDriver, target, {toAlpha, 0, 0, 0}, kAxisX,
                      duration);
}

}  // namespace platform::Tweens
