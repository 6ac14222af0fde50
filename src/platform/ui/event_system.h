#pragma once

#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/math/vector2.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;

// Turns the frame's mouse button 0 or touches into pointer events on interface
// elements. It runs when the frame's input has been folded in, before any
// update, and works on the topmost raycast-target graphic under each pointer:
// canvases from the highest sorting order down; within a canvas later siblings
// and children lie over earlier ones and their parents. Inactive objects,
// disabled graphics or canvases and branches under a canvas group that does
// not block raycasts are passed over; transparency is not.
//
// A press sends pointer-down to the nearest handler at or above the element
// (the click handler there takes the press when there is no down handler); the
// nearest drag handler gets begin-drag once the pointer is `pixelDragThreshold`
// pixels from the press, then drag on each move and end-drag at release. The
// release sends pointer-up to the pressed object and a click when the pointer
// is still over the object that took the press. A drag taken by another object
// than the press ends the press (pointer-up, no click).
class EventSystem final : public EngineSystem {
  public:
    static constexpr int kDefaultDragThreshold = 10;

    EventSystem();

    // The current engine's event system (made on first use).
    static EventSystem& current();

    int pixelDragThreshold() const { return drag_threshold_; }
    void set_pixelDragThreshold(int pixels) { drag_threshold_ = pixels; }

    // The control last pressed (controls select themselves on press).
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected);

    // Whether the mouse, or any finger on the screen, is over an interface element.
    bool IsPointerOverGameObject() const;
    // The same for one pointer: -1 the mouse, otherwise a finger id.
    bool IsPointerOverGameObject(int pointerId) const;

    // The topmost raycast-target graphic under a screen point, or null; `canvas`
    // receives the root canvas it lies on.
    Graphic* RaycastTopmost(Vector2 screenPoint, Canvas** canvas = nullptr);

    // The object a press at a screen point goes to: the nearest pointer-down
    // handler at or above the topmost raycast target there, else the nearest
    // click handler. Null when the interface would not take the press (nothing
    // there, or only graphics that handle no press, such as a dimmed backdrop).
    GameObject* PressTargetAt(Vector2 screenPoint);

    void OnFramePhase(FramePhase phase) override;
    void OnShutdown() override;

  private:
    struct Pointer {
        PointerEventData data;
        bool inUse = false;    // a finger is on the screen (always true for the mouse)
        bool pressed = false;  // a press is being tracked
        bool seen = false;     // reported by this frame's touches
        // The frame whose screen data.pointerEnter was looked up on; a pointer that stands
        // still keeps what it was over until it moves, presses, lets go or is asked about.
        int hoverFrame = -1;
    };

    void ProcessMouse();
    void ProcessTouches();
    // Moves the pointer to `position`; when it moved, looks up what is under it.
    void Track(Pointer& pointer, Vector2 position);
    // Looks up what is under the pointer unless that was done in this frame.
    void RefreshHover(Pointer& pointer);
    // What the pointer is over now, looked up afresh when needed.
    bool IsOver(const Pointer& pointer) const;
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer);

    // The nearest object at or above `start` with an enabled component that
    // implements Handler.
    template <class Handler>
    GameObject* FindHandlerObject(GameObject* start);
    // Calls `call` on every enabled Handler component of `target`; false when none.
    template <class Handler, class Call>
    bool Execute(GameObject* target, Call call);
    template <class Handler, class Call>
    GameObject* ExecuteHierarchy(GameObject* start, Call call);

    int drag_threshold_ = kDefaultDragThreshold;
    Ref<GameObject> selected_;
    Pointer mouse_;
    std::array<Pointer, Input::kMaxTouches> fingers_;
    std::vector<Ref<Component>> handlers_;
};

}  // namespace platform
