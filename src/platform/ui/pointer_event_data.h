#pragma once

#include "platform/core/object.h"
#include "platform/math/vector2.h"

namespace platform {

class Camera;
class GameObject;

// What the event system knows about one pointer (the mouse, or one finger) and
// hands to every pointer handler it calls.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    // The mouse is pointer -1; a finger is its finger id.
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    InputButton button = InputButton::Left;
    // Screen pixels, origin at the lower left.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // Where the current press began.
    Vector2 pressPosition;
    // The topmost raycast-target object under the pointer this frame.
    Ref<GameObject> pointerEnter;
    // The object that took the current press (its pointer-down or click
    // handler), and the object the press first landed on.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object that receives the drag of the current press.
    Ref<GameObject> pointerDrag;
    // The camera of the canvas the press landed on (empty for overlays); pass it
    // to RectTransformUtility to convert `position` into an element's space.
    Ref<Camera> pressEventCamera;
    bool dragging = false;
    // Cleared once a drag hands the press to another object: no click follows.
    bool eligibleForClick = false;
};

}  // namespace platform
