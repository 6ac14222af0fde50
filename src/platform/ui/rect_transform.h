#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Canvas;

// The rectangle of an interface element, laid out inside its parent's rectangle
// (or, at a canvas root, inside the canvas's screen area). It sits beside the
// object's Transform and keeps the Transform's local position on the element's
// pivot, so world placement, tweens of the position and Transform.position all
// work for interface objects too.
//
// Coordinates: the element's own rectangle is given in its local space with the
// pivot at the origin. The anchors are fractions of the parent's rectangle; the
// anchored position is the pivot's offset from the anchor reference point (the
// point between the anchors chosen by the pivot).
class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchor_min_; }
    void set_anchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchor_max_; }
    void set_anchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 value);
    Vector2 sizeDelta() const { return size_delta_; }
    void set_sizeDelta(Vector2 value);

    // Read from the Transform's local position, so code that moves the Transform
    // directly moves the element as well.
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(Vector3 value);

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 value);

    // The element's rectangle in its own local space.
    Rect rect() const;
    // The rectangle this element is anchored in: the parent element's rectangle
    // in the parent's local space; an empty rectangle at the origin when the
    // parent is no interface element.
    Rect parentRect() const;

    // Makes the element `size` wide or tall while keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The screen-pixel box around the element's corners; empty when the element
    // is on no canvas.
    Rect screenRect() const;

    // The nearest canvas at or above this element, and the outermost one (the
    // canvas that places it on screen). Null when there is none.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Places this element and everything below it again from the current anchors
    // and parent rectangles; the anchored positions are kept.
    void ForceUpdateRectTransforms();

    void Configure(const ComponentSettings& settings) override;
    void Awake() override;

  private:
    RectTransform* ParentRectTransform() const;
    Vector2 ComputeAnchorReference() const;
    // The anchor reference the local position is currently measured from.
    Vector2 CurrentAnchorReference() const;
    // Moves the local position to `anchored` from a fresh anchor reference.
    void Place(Vector2 anchored);
    // Our rectangle changed: children anchored to it move with it.
    void PlaceChildren();

    Vector2 anchor_min_{0.5f, 0.5f};
    Vector2 anchor_max_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_delta_{100.0f, 100.0f};
    // The anchor reference of the last placement, and the parent it was taken in;
    // after a re-parenting the local position is measured in the new parent.
    Vector2 anchor_reference_;
    Ref<Transform> reference_parent_;
    bool placed_ = false;
};

}  // namespace platform
