#pragma once

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Camera;
class RectTransform;

// Conversions between screen pixels and interface elements.
//
// A screen point is carried into the element's plane along the line of sight:
// through `camera` when one is given, else through the camera of the element's
// canvas when that canvas is drawn by one, else straight along the canvas's
// forward axis (overlays, and elements on no canvas, whose world units are pixels).
class RectTransformUtility {
  public:
    // The point of the element's plane under the screen point, in the element's
    // local space (pivot at the origin). False when the line of sight runs
    // parallel to the element.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // Whether the screen point falls inside the element's rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // Screen pixels of a world point: through the camera, or the point's x and y
    // without one (overlay space).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace platform
