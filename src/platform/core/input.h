#pragma once

#include <array>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The frame's input state, read by the game. The backend feeds raw events into
// InputFeed; the engine folds them into this state when a frame starts, so a
// press and its release never land in the same frame.
class Input {
  public:
    static constexpr int kMaxTouches = 10;

    static bool touchSupported();
    static int touchCount();
    static Touch GetTouch(int index);

    // Mouse buttons; the game uses button 0. Down and up hold for one frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Pixels, origin at the lower left; z is 0.
    static Vector3 mousePosition();
};

// The backend's side of input.
class InputFeed {
  public:
    static void SetTouchSupported(bool supported);
    static void SetScreenSize(int width, int height);
    static void SetSafeArea(float x, float y, float width, float height);

    // Queued; applied at the start of the next frame, one press or release a frame.
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down, Vector2 position);
    static void TouchEvent(int fingerId, TouchPhase phase, Vector2 position);
};

}  // namespace platform
