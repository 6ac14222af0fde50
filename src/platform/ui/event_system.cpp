/*
 * Turns mouse or touch input into pointer events on interface objects. Each frame's input phase
 * first places the canvases, then takes every pointer through tracking, press, drag and release in
 * that order. A raycast finds the topmost graphic, and the nearest object from there upwards with
 * a fitting handler receives the event. The state of a press lives in the pointer's event data,
 * which handlers get by reference and may change, so it is read again after calls to them. Hover
 * is looked up at most once a frame unless the pointer moves.
 */
#include "platform/ui/event_system.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace platform {

namespace {

constexpr std::size_t kExpectedHandlersPerObject = 8;

// Input and result of one canvas's raycast, passed by reference through the whole recursion so
// that the last hit wins.
struct RaycastQuery {
    Vector2 screenPoint;
    const Camera* camera = nullptr;
    Graphic* topmost = nullptr;
};

// Depth first in child order, so whatever is hit later lies on top.
void RaycastBranch(const GameObject& object, bool raycastsAllowed, RaycastQuery& query) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // A disabled nested canvas takes its whole branch out of the raycast, not just its own
    // graphics.
    if (const Canvas* nested = object.GetComponent<Canvas>();
        nested != nullptr && !nested->enabled()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->enabled()) {
        // A group that ignores its parents starts afresh, so it can allow hits below a group that
        // forbids them. That is why the recursion goes on into children even while raycasts are
        // not allowed.
        raycastsAllowed = group->ignoreParentGroups() ? group->blocksRaycasts()
                                                      : raycastsAllowed && group->blocksRaycasts();
    }
    if (raycastsAllowed) {
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget() &&
                graphic->Raycast(query.screenPoint, query.camera)) {
                query.topmost = graphic;
            }
        }
    }
    for (const auto& child : object.children()) {
        RaycastBranch(*child, raycastsAllowed, query);
    }
}

bool Moved(Vector2 delta) {
    return delta.sqrMagnitude() > 0.0f;
}

}  // namespace

EventSystem::EventSystem() {
    mouse_.data.pointerId = PointerEventData::kMousePointerId;
    mouse_.inUse = true;
    handlers_.reserve(kExpectedHandlersPerObject);
}

EventSystem& EventSystem::current() {
    return Engine::Current().System<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    selected_ = Ref<GameObject>(selected);
}

bool EventSystem::IsOver(const Pointer& pointer) const {
    // Asking is rare: the look-up of a still pointer is done here rather than every frame.
    auto& self = const_cast<EventSystem&>(*this);
    // The casts let a const query update the cached hover; a second query in the same frame reuses
    // the result.
    self.RefreshHover(const_cast<Pointer&>(pointer));
    return static_cast<bool>(pointer.data.pointerEnter);
}

bool EventSystem::IsPointerOverGameObject() const {
    if (IsOver(mouse_)) {
        return true;
    }
    for (const Pointer& finger : fingers_) {
        if (finger.inUse && IsOver(finger)) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == PointerEventData::kMousePointerId) {
        return IsOver(mouse_);
    }
    for (const Pointer& finger : fingers_) {
        if (finger.inUse && finger.data.pointerId == pointerId) {
            return IsOver(finger);
        }
    }
    return false;
}

// Searches the canvases from the top of the draw order down and stops at the first with a hit, so
// a graphic on a lower canvas is reached only where those above have none. `canvas` may be null;
// otherwise it receives the root canvas of the hit, or null on a miss.
Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint, Canvas** canvas) {
    if (canvas != nullptr) {
        *canvas = nullptr;
    }
    // This refers to the canvas system's own list, which the next call rebuilds, so nothing in the
    // loop may ask for the draw order again.
    const std::vector<Canvas*>& ordered =
        Engine::Current().System<CanvasSystem>().RootCanvasesInDrawOrder();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        Canvas& root = **it;
        const GameObject* above = root.gameObject().parent();
        RaycastQuery query;
        query.screenPoint = screenPoint;
        query.camera = root.eventCamera();
        // Groups above the canvas count too, but the branch walk starts at the canvas. Beginning
        // the query at the parent leaves the canvas object's own group to the walk, where its
        // ignoreParentGroups can still override this value.
        RaycastBranch(root.gameObject(), above == nullptr || CanvasGroup::AllowsRaycasts(*above),
                      query);
        if (query.topmost != nullptr) {
            if (canvas != nullptr) {
                *canvas = &root;
            }
            return query.topmost;
        }
    }
    return nullptr;
}

// Finds what a press here would go to without calling any handler: a pointer-down handler anywhere
// up the hierarchy comes before a click handler, as in Press.
GameObject* EventSystem::PressTargetAt(Vector2 screenPoint) {
    Graphic* hit = RaycastTopmost(screenPoint);
    GameObject* over = hit != nullptr ? &hit->gameObject() : nullptr;
    GameObject* target = FindHandlerObject<IPointerDownHandler>(over);
    return target != nullptr ? target : FindHandlerObject<IPointerClickHandler>(over);
}

void EventSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::PollInput) {
        return;
    }
    // Raycasts depend on where the canvases are, so placement has to come before any pointer is
    // processed.
    Engine::Current().System<CanvasSystem>().UpdatePlacements();
    if (Input::touchSupported()) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

void EventSystem::OnShutdown() {
    selected_.reset();
    mouse_ = Pointer{};
    for (Pointer& finger : fingers_) {
        finger = Pointer{};
    }
    handlers_.clear();
}

// Press, drag and release are tested in this order in one pass, so a button that goes down and up
// within a single frame still gives a complete click.
void EventSystem::ProcessMouse() {
    Track(mouse_, Input::mousePosition().ToVector2());
    if (Input::GetMouseButtonDown(0)) {
        Press(mouse_);
    }
    if (mouse_.pressed) {
        Drag(mouse_);
    }
    if (Input::GetMouseButtonUp(0) && mouse_.pressed) {
        Release(mouse_);
    }
}

void EventSystem::ProcessTouches() {
    for (Pointer& finger : fingers_) {
        // Slots not marked again by the loop over the touches belong to fingers that are gone, and
        // are released at the end.
        finger.seen = false;
    }
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        Pointer* slot = nullptr;
        for (Pointer& finger : fingers_) {
            if (finger.inUse && finger.data.pointerId == touch.fingerId) {
                slot = &finger;
                break;
            }
        }
        if (slot == nullptr) {
            for (Pointer& finger : fingers_) {
                if (!finger.inUse) {
                    slot = &finger;
                    finger = Pointer{};
                    finger.inUse = true;
                    finger.data.pointerId = touch.fingerId;
                    // Starting at the touch position makes the first delta zero rather than a jump
                    // from the default position.
                    finger.data.position = touch.position;
                    break;
                }
            }
        }
        // With all slots taken, the touch is left out this frame. If it gets a slot later, after
        // its Began phase, it is tracked but presses nothing.
        if (slot == nullptr) {
            continue;
        }
        slot->seen = true;
        Track(*slot, touch.position);
        if (touch.phase == TouchPhase::Began && !slot->pressed) {
            Press(*slot);
        }
        if (slot->pressed) {
            Drag(*slot);
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (slot->pressed) {
                Release(*slot);
            }
            *slot = Pointer{};
        }
    }
    // A finger that vanished without an end still lets go of what it pressed.
    for (Pointer& finger : fingers_) {
        if (finger.inUse && !finger.seen) {
            if (finger.pressed) {
                Release(finger);
            }
            finger = Pointer{};
        }
    }
}

void EventSystem::Track(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    if (Moved(data.delta)) {
        // Drops a hover result already found this frame, since it belongs to the old position. A
        // pointer at rest skips the raycast.
        pointer.hoverFrame = -1;
        RefreshHover(pointer);
    }
}

void EventSystem::RefreshHover(Pointer& pointer) {
    const int frame = Time::frameCount();
    if (pointer.hoverFrame == frame) {
        return;
    }
    pointer.hoverFrame = frame;
    Graphic* hit = RaycastTopmost(pointer.data.position);
    pointer.data.pointerEnter = Ref<GameObject>(hit != nullptr ? &hit->gameObject() : nullptr);
}

void EventSystem::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    Canvas* canvas = nullptr;
    Graphic* hit = RaycastTopmost(data.position, &canvas);
    GameObject* over = hit != nullptr ? &hit->gameObject() : nullptr;

    // The raycast above also serves as this frame's hover look-up, so a release in the same frame
    // does not repeat it.
    pointer.hoverFrame = Time::frameCount();
    pointer.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.delta = Vector2::zero();
    data.pressPosition = data.position;
    data.pointerEnter = Ref<GameObject>(over);
    data.pressEventCamera = Ref<Camera>(canvas != nullptr ? canvas->eventCamera() : nullptr);

    // Pressing elsewhere than the selected control lets go of the selection.
    if (FindHandlerObject<Selectable>(over) != selected_.get()) {
        // Done before the pointer-down handlers run, so a selection they make survives the press.
        selected_.reset();
    }

    GameObject* taken = ExecuteHierarchy<IPointerDownHandler>(
        over, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Without a pointer-down handler, the click handler's object takes the press, because Release
    // clicks only the object stored in pointerPress.
    if (taken == nullptr) {
        taken = FindHandlerObject<IPointerClickHandler>(over);
    }
    data.pointerPress = Ref<GameObject>(taken);
    data.rawPointerPress = Ref<GameObject>(over);
    // The drag target is looked up separately and can differ from the press target, such as a
    // draggable parent around a clickable child.
    data.pointerDrag = Ref<GameObject>(FindHandlerObject<IDragHandler>(over));
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* dragged = data.pointerDrag.get();
    if (dragged == nullptr || !Moved(data.delta)) {
        return;
    }
    if (!data.dragging) {
        const float threshold = static_cast<float>(drag_threshold_);
        // Comparing squares avoids a root: with a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins. Once it has begun, moving back towards the
        // press position does not stop it.
        if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) {
            return;
        }
        Execute<IBeginDragHandler>(
            dragged, [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    // The drag belongs to another object than the press: that press is over.
    if (GameObject* pressed = data.pointerPress.get(); pressed != nullptr && pressed != dragged) {
        Execute<IPointerUpHandler>(
            pressed, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Clearing the press keeps Release from sending a second pointer-up or a click. An object
        // that takes both press and drag skips this block and can still be clicked on release.
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    // Read again because the handlers called above may have cleared or replaced the drag target.
    if (GameObject* target = data.pointerDrag.get()) {
        Execute<IDragHandler>(target, [&data](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Release(Pointer& pointer) {
    // Even a pointer at rest needs a current hover here, as the interface may have changed beneath
    // it since the last look-up.
    RefreshHover(pointer);
    PointerEventData& data = pointer.data;
    GameObject* over = data.pointerEnter.get();
    if (GameObject* pressed = data.pointerPress.get()) {
        Execute<IPointerUpHandler>(
            pressed, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    }
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(over);
    // The pointer-up handlers have run by now and may have cleared the press or its click
    // eligibility, so both are checked afresh.
    if (GameObject* pressed = data.pointerPress.get();
        pressed != nullptr && pressed == clickTarget && data.eligibleForClick) {
        Execute<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    // Tied to `dragging`, so a press that never passed the threshold gets no end event without a
    // begin.
    if (GameObject* dragged = data.pointerDrag.get(); dragged != nullptr && data.dragging) {
        Execute<IEndDragHandler>(dragged,
                                 [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    // Position and pointerEnter are kept, so hover queries carry on after the release.
    pointer.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
}

// Returns the nearest object, `start` included, with an active component that implements Handler,
// or null. An object whose matching components are all disabled is passed over in favour of its
// parents.
template <class Handler>
GameObject* EventSystem::FindHandlerObject(GameObject* start) {
    for (GameObject* object = start; object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            if (dynamic_cast<Handler*>(component.get()) != nullptr &&
                component->isActiveAndEnabled()) {
                return object;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Call>
bool EventSystem::Execute(GameObject* target, Call call) {
    if (target == nullptr) {
        return false;
    }
    // Handlers may add, remove or destroy components: call through handles
    // taken before the first call.
    handlers_.clear();
    for (const auto& component : target->components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            handlers_.emplace_back(component.get());
        }
    }
    bool called = false;
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Component* component = handlers_[i].get();
        // Checked just before each call, because an earlier handler may have destroyed or disabled
        // this component.
        if (component != nullptr && component->isActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(component));
            called = true;
        }
    }
    handlers_.clear();
    return called;
}

template <class Handler, class Call>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = FindHandlerObject<Handler>(start);
    // Yields the object only if a handler really ran, which lets Press fall back to a click
    // handler otherwise.
    return Execute<Handler>(target, call) ? target : nullptr;
}

}  // namespace platform
